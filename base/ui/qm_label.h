#pragma once

// A label that draws its caption turned by 0, 90, 180 or 270 degrees, with its own
// measuring so that word wrap, ellipsis, alignment, layout and auto size work for
// turned text too; optional thousands separators and a colour for the disabled state.

#include <QColor>
#include <QWidget>
#include <utility>

#include "base/ui/label_layout.h"

namespace zephra::ui {

class TQmLabel : public QWidget {
  Q_OBJECT

 public:
  explicit TQmLabel(QWidget* parent = nullptr);

  void SetCaption(const QString& caption);
  QString Caption() const { return QString::fromStdString(settings_.Caption); }
  void SetTextDirection(TTextDirection direction);
  void SetTextAlignment(THorzAlignment alignment);
  void SetAlignment(THorzAlignment alignment);
  void SetLayout(TTextLayout layout);
  void SetAutoSize(bool on);
  void SetWordWrap(bool on);
  void SetEllipsisPosition(TEllipsisPosition position);
  void SetShowThousandSeparator(bool on);
  void SetTransparent(bool on);
  void SetColor(const QColor& color);
  void SetDisableFontColor(const QColor& color);
  QColor DisableFontColor() const { return disableFontColor_; }
  const TLabelSettings& Settings() const { return settings_; }

  // The prepared text and where its first line starts; with AutoSize the label takes
  // the block's place and size first.
  TTextBlock Prepare(TPoint* origin = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Relayout();
  // Stores a layout setting and lays the text out again.
  template <class T>
  void Set(T& field, T value) {
    field = std::move(value);
    Relayout();
  }

  TLabelSettings settings_;
  QColor disableFontColor_;
  QColor color_;
  bool transparent_ = false;
  bool placing_ = false;
};

}  // namespace zephra::ui
