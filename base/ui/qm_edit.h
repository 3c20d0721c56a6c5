#pragma once

// The single-line edit of numbers and short values: focused an ordinary edit; without
// the focus it paints its own text (prefix, value grouped by thousands or the
// placeholder, suffix), vertically aligned, optionally without border and background.

#include <QLineEdit>

#include "base/ui/edit_rules.h"

namespace zephra::ui {

class TQmEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TQmEdit(QWidget* parent = nullptr);

  void SetAlignVertical(TVAlignment alignment);
  TVAlignment AlignVertical() const { return vAlignment_; }
  void SetTransparentMode(TTransMode mode);
  TTransMode TransparentMode() const { return mode_; }
  // Background in the modes with their own background.
  void SetColor(const QColor& color);
  void SetSelColor(const QColor& color);
  void SetSelTxtColor(const QColor& color);
  QColor SelColor() const { return selColor_; }
  QColor SelTxtColor() const { return selTxtColor_; }
  void SetShowThousandSeparator(bool on);
  void SetSuffix(const QString& suffix);
  void SetPrefix(const QString& prefix);
  void SetEmptyStr(const QString& emptyStr);
  QString Suffix() const { return QString::fromStdString(texts_.Suffix); }
  QString Prefix() const { return QString::fromStdString(texts_.Prefix); }
  QString EmptyStr() const { return QString::fromStdString(texts_.EmptyStr); }
  bool ShowThousandSeparator() const { return texts_.ShowThousandSeparator; }

  // Prefix + grouped text + suffix.
  QString ShownText() const;
  // What the edit paints now (its raw text while focused).
  QString PaintedText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  TEditTexts Texts() const;
  THorzAlignment HorzAlignment() const;
  void ApplyPalette();

  TEditTexts texts_;
  TVAlignment vAlignment_ = TVAlignment::vtaTop;
  TTransMode mode_ = TTransMode::tmNone;
  QPoint oldPos_;
  QColor color_;
  QColor selColor_;
  QColor selTxtColor_ = Qt::white;
};

}  // namespace zephra::ui
