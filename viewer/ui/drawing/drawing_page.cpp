/*
 * Supplies a drawing page with pictures and figures without touching any widget. Pictures run
 * through one path: FetchCachedDrawing finds or downloads the local copy, ReadPicture decodes it,
 * and Fitted scales drawings and wiring diagrams into the caller's box. Failures travel as integer
 * codes, which DrawingErrorText turns into text. For fan grids, FanGridMeasures has to run first,
 * because SetUpGridPicture takes its unit factor and scale and MeasureCellRed reads its flags.
 */
#include "viewer/ui/drawing/drawing_page.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <filesystem>

#include "base/doc/documents.h"
#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/download.h"
#include "base/text/numbers.h"
#include "engine/accessories.h"
#include "engine/fan_list.h"
#include "engine/variants.h"
#include "viewer/core/drawing_rules.h"
#include "viewer/core/pic_plenivo.h"

namespace zephra {

namespace fs = std::filesystem;

int FetchCachedDrawing(const std::string& serverFolder, const std::string& cacheFolder,
                       const std::string& name, std::string& local, std::uintmax_t stubBytes) {
  // The cache name is also what is appended to the server URL, so local and remote file share it.
  // An empty one ends the call before local is set.
  const std::string file = DocumentCacheName(name);
  if (file.empty()) return kDrawingMissing;
  const fs::path path = fs::path(cacheFolder) / file;
  local = path.string();
  std::error_code ec;
  // The limit is inclusive: with the default, 5000 bytes are deleted and 5001 kept. The error_code
  // overloads keep file system trouble from throwing, and a failed file_size returns the largest
  // value, so such a file is not deleted here.
  if (stubBytes > 0 && fs::is_regular_file(path, ec) && fs::file_size(path, ec) <= stubBytes)
    fs::remove(path, ec);
  if (fs::exists(path, ec)) return kDrawingShown;
  fs::create_directories(cacheFolder, ec);
  int code = 0;
  try {
    // A failure that left code at 0 must not be returned as it is, since 0 means shown; it becomes
    // kDrawingBroken.
    if (!DownloadFile(Globals().DocServerURL + serverFolder + file, local, code))
      return code != 0 ? code : kDrawingBroken;
  } catch (const std::exception&) {
    return kDrawingBroken;
  }
  return kDrawingShown;
}

namespace {

// Enlarges as well as shrinks: 800x400 in a 200x200 box gives 200x100. A box without area means no
// scaling.
QImage Fitted(const QImage& image, const QSize& box) {
  if (image.isNull() || box.isEmpty()) return image;
  return image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The local file read as a picture; a file that is none leaves the cache.
bool ReadPicture(const std::string& local, QImage& image) {
  image = QImage(QString::fromStdString(local));
  if (!image.isNull()) return true;
  std::error_code ec;
  // Without the removal, a bad file above the stub limit would be found in the cache on every
  // later request and never downloaded again.
  fs::remove(local, ec);
  return false;
}

}  // namespace

void DrawOverlays(QImage& picture, const TDrawDatas& data, double scale) {
  // QPainter cannot paint on indexed images such as 8-bit palette pictures, so the format is
  // changed before the painter is opened.
  picture = picture.convertToFormat(QImage::Format_ARGB32);
  QPainter painter(&picture);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  for (const TDrawItem& item : data.List) {
    QFont font = painter.font();
    // The restore at the end of each round brings back the painter's default font, so an item
    // without a size gets that default and not the previous item's size.
    if (item.FontSize > 0) font.setPointSize(item.FontSize);
    painter.save();
    painter.setFont(font);
    // Translating before rotating makes each text turn about its own position instead of the
    // picture's corner.
    painter.translate(item.PositionX * scale, item.PositionY * scale);
    painter.rotate(-item.Orientation);  // counter-clockwise in degrees
    // drawText places the baseline; moving down by the ascent makes the item's position the top
    // left of its text.
    painter.drawText(QPointF(0, QFontMetrics(font).ascent()),
                     QString::fromStdString(TranslateText(item.Content)));
    painter.restore();
  }
}

// Nothing is downloaded here: data.Picture is opened directly as a path, whereas DownloadDrawing
// treats the same field as a name to fetch.
QImage CachedDrawing(const TDrawDatas& data) {
  QImage picture(QString::fromStdString(data.Picture));
  if (picture.isNull() || data.DrawingID.empty()) return {};
  DrawOverlays(picture, data, 1);
  return picture;
}

int DownloadDrawing(QImage& target, const QSize& box, const std::string& cacheFolder,
                    const std::string& fileName, const TDrawDatas& data) {
  target = QImage();
  std::string name = fileName;
  const bool overlays = !data.DrawingID.empty();
  // With a DrawingID the fileName argument is ignored, even if data.Picture is empty; that case
  // ends as kDrawingMissing.
  if (overlays) name = data.Picture;
  if (name.empty()) return kDrawingMissing;
  std::string local;
  const int code = FetchCachedDrawing("Drawing/", cacheFolder, name, local);
  if (code != kDrawingShown) {
    target = QImage();
    return code;
  }
  QImage work;
  if (!ReadPicture(local, work)) {
    target = QImage();
    return kDrawingBroken;
  }
  if (overlays) {
    const QImage fitted = Fitted(work, box);
    // Overlays go on after fitting, so the texts keep their font size while their places move. A
    // picture 1000 wide fitted to 500 gives 0.5, and an item at X 200 lands at 100.
    const double scale = work.width() > 0 ? static_cast<double>(fitted.width()) / work.width() : 1;
    work = fitted;
    DrawOverlays(work, data, scale);
  }
  target = Fitted(work, box);
  return kDrawingShown;
}

std::string DrawingErrorText(int code) {
  switch (code) {
    case kDownloadUrlFailed:
      return TranslateText("Datei konnte nicht geladen werden.");
    case kDownloadNotFound:
      return TranslateText("Datei nicht gefunden.") + " " +
             TranslateText("Bitte wenden Sie sich an den Zephra - Support.");
    case kDownloadCannotCreate:
      return TranslateText(
          "Datei konnte nicht erstellt werden, bitte Schreib- und Änderungsrechte für Zephra10 "
          "bei Ihrer IT anfordern");
    case kDownloadNoRoom:
      return TranslateText(kDownloadNoRoomText);
    case kDrawingBroken:
      return TranslateText("Download nicht möglich");
    case kDrawingMissing:
      return TranslateText("Zeichnung nicht vorhanden.");
    default:
      return {};
  }
}

bool LoadWiringDiagram(QImage& target, const QSize& box, const TVariante* variant) {
  target = QImage();
  if (variant == nullptr || variant->SchaltBild.empty()) return false;
  // The variant's own folder takes precedence over the global one and serves as the cache folder,
  // so a file already there is used without a download.
  const std::string folder = variant->WDPath.empty() ? Globals().WDDir : variant->WDPath;
  std::string local;
  if (FetchCachedDrawing("WD/", folder, variant->SchaltBild, local) != kDrawingShown) return false;
  QImage image;
  if (!ReadPicture(local, image)) return false;
  target = Fitted(image, box);
  return true;
}

std::string TConstructionScheme::ErrorLabel() const {
  return Failed() ? "Error:" + std::to_string(Code) : std::string();
}

TConstructionScheme LoadConstructionScheme(const std::string& schemeFile, int width) {
  TConstructionScheme scheme;
  // File has to be cleared because FetchCachedDrawing fills in the path even when the download
  // then fails.
  const auto fail = [&scheme](int code) {
    scheme.Code = code;
    scheme.File.clear();
    scheme.Picture = QImage();
    scheme.Explanation = code == kDrawingMissing ? TranslateText("Aufbauschema nicht vorhanden.")
                                                 : DrawingErrorText(code);
    return scheme;
  };
  if (schemeFile.empty()) return fail(kDrawingMissing);
  const std::string folder = Globals().AppDir + "Data/CS_Files/";
  const std::string name = DocumentLanguageName(schemeFile);
  // A stub limit of 0 keeps small scheme files from being deleted and fetched again on each call.
  const int code = FetchCachedDrawing("CS_Files/", folder, name, scheme.File, 0);
  if (code != kDrawingShown) return fail(code);
  // Runs after any successful fetch, including a cache hit. A failed download returns earlier, so
  // older versions stay in the cache.
  RemoveOlderDocumentVersions(folder, DocumentCacheName(name), "png");
  // An unreadable file is reported here with the download's own code, not with kDrawingBroken as
  // in DownloadDrawing, so the explanation text differs too.
  if (!ReadPicture(scheme.File, scheme.Picture)) return fail(kDownloadUrlFailed);
  if (width > 0) scheme.Picture = scheme.Picture.scaledToWidth(width, Qt::SmoothTransformation);
  return scheme;
}

// ---- Fan grids ---------------------------------------------------------------------

namespace {

constexpr double kPanelWidthMM = 65;

std::string Shortest(double value) { return FloatToStr(value); }

// For limits and calculated sizes; the opening's own measures go through Shortest instead.
std::string Rounded(double value, int digits) {
  return FormatDecimals(digits, 0, false, RoundSignificant(4, 0, value));
}

}  // namespace

TFanGridMeasures FanGridMeasures(const TFanListItem& fan, const TFGData& grid, int digits) {
  TFanGridMeasures m;
  const bool inch = grid.GeoSystem == gsinch;
  m.UnitFactor = inch ? 25.4 : 1;
  m.Scale = FanGridScale(grid.FreeWidth, grid.FreeHeight, m.UnitFactor);
  m.UnitCaption = TranslateText("Angaben in") + " " + (inch ? "inch" : "mm");
  // Series 2 leaves before the limit checks, so its red flags and notice stay false. The blank
  // second row stands in for the limits.
  if (fan.SerieID == 2) {
    m.ListWidth = 210;
    m.LengthColumn = false;
    m.Rows.push_back(
        {TranslateText("Kundenangaben"), Shortest(grid.FreeWidth), Shortest(grid.FreeHeight), ""});
    m.Rows.push_back({"", "", "", ""});
    return m;
  }
  if (fan.SerieID == 1) {
    // The limits themselves are allowed: with a maximum of 800, 800 passes and 801 is marked.
    m.WidthOutside = grid.FreeWidth < grid.minWidth || grid.FreeWidth > grid.maxWidth;
    m.HeightOutside = grid.FreeHeight < grid.minHeight || grid.FreeHeight > grid.maxHeight;
    m.FirstRowHeightRed = grid.RailSystem != rasBoth;
    m.Notice = m.WidthOutside || m.HeightOutside || m.FirstRowHeightRed;
  }
  if (grid.FreeLength > 0) {
    // One panel on each side adds 130 mm, or about 5.12 inch. An inner width of 600 mm thus
    // becomes 730 outside.
    const double panel = 2 * kPanelWidthMM / m.UnitFactor;
    m.Rows.push_back({TranslateText("Innenmaß"), Shortest(grid.FreeWidth),
                      Shortest(grid.FreeHeight), Shortest(grid.FreeLength)});
    m.Rows.push_back({TranslateText("Außenmaß"), Rounded(grid.FreeWidth + panel, digits),
                      Rounded(grid.FreeHeight + panel, digits),
                      Rounded(grid.FreeLength + panel, digits)});
  } else {
    m.Rows.push_back(
        {TranslateText("Kundenangaben"), Shortest(grid.FreeWidth), Shortest(grid.FreeHeight), ""});
    m.Rows.push_back({TranslateText("Minimum"), Rounded(grid.minWidth, digits),
                      Rounded(grid.minHeight, digits), Rounded(grid.minLength, digits)});
    m.Rows.push_back({TranslateText("Maximum"), Rounded(grid.maxWidth, digits),
                      Rounded(grid.maxHeight, digits), ""});
  }
  return m;
}

bool MeasureCellRed(const TFanGridMeasures& measures, int row, int column) {
  if (column == 1) return measures.WidthOutside;
  // An exceeded limit colours the whole column, while the rail system marks only the height in the
  // first row.
  if (column == 2) return measures.HeightOutside || (row == 0 && measures.FirstRowHeightRed);
  return false;
}

void SetUpGridPicture(viewer::TPicPlenivo& picture, const TFanListItem& fan, const TFGData& grid,
                      const TFanGridMeasures& measures, int fanCount, int maxFans, int digits) {
  // Grid measures are in the grid's unit, fan measures in mm. Multiplying by u gives mm and by s
  // pixels: 20 inch is 508 mm, or 254 pixels at a scale of 0.5.
  const double u = measures.UnitFactor, s = measures.Scale;
  const auto px = [](double value) { return static_cast<int>(std::lround(value)); };
  picture.MeasureUnit = u == 1 ? "mm" : "inch";
  picture.Digits = digits;
  picture.FanCount = fanCount;
  picture.maxFans = maxFans;
  picture.FCHeight = grid.VCount;
  picture.FCWidth = grid.HCount;
  picture.SetOnlyAirlength(!(grid.FreeLength > 0));
  auto& real = picture.RealData;
  real.BoxHeight = grid.FreeHeight;
  real.BoxWidth = grid.FreeWidth;
  // Without a length the box still needs a depth: the fan's air space, or 600 mm if that is not
  // set, converted to the grid's unit.
  real.BoxLength = grid.FreeLength > 0 ? grid.FreeLength
                                       : (fan.AirSpaceLength > 0 ? fan.AirSpaceLength : 600) / u;
  real.PlateSizeWidth = (2 * fan.Strut + fan.mechanicalWidth) / u;
  real.PlateSizeHeight = fan.mechanicalHeight / u;
  real.PanelWidth = kPanelWidthMM / u;
  auto& draw = picture.DrawData;
  // The reset drops values of an earlier setup; the offsets below are written only when their
  // condition holds.
  draw = viewer::TDrawData();
  draw.BoxHeight = px(grid.FreeHeight * u * s);
  draw.BoxWidth = px(grid.FreeWidth * u * s);
  draw.BoxLength = px(real.BoxLength * u * s);
  draw.PanelWidth = px(real.PanelWidth * u * s);
  draw.PlateSizeWidth = px(fan.mechanicalWidth * s);
  draw.PlateSizeHeight = px(fan.mechanicalHeight * s);
  draw.FanCountHeight = grid.VCount;
  draw.FanCountWidth = grid.HCount;
  draw.Rotated = false;
  picture.RailSystem = grid.RailSystem;
  picture.ExtVentilation = grid.ExtVentilation;

  // Side offsets where the opening leaves more room than the grid may grow.
  const double widthMargin =
      grid.FreeWidth * u - (2 * fan.Strut + fan.mechanicalWidth) * grid.HCount;
  const double widthRoom =
      grid.ExtVentilation ? fan.maxOversizeWidth + fan.ExtVentSize : fan.maxOversizeWidth;
  real.OffsetWidth = 0;
  // Three fans of 600 mm with struts of 20 take 1920 mm. An opening of 2000 leaves 80, so an
  // allowance of 50 gives an offset and one of 100 none. An allowance of 0 switches the offset
  // off.
  if (widthRoom < widthMargin && fan.maxOversizeWidth > 0) {
    draw.OffsetWidth = px(fan.OffsetWidth * s);
    real.OffsetWidth = fan.OffsetWidth / u;
  }
  // Unlike the width, the height counts no struts and gets no extra room for ventilation.
  const double heightMargin = grid.FreeHeight * u - grid.VCount * fan.mechanicalHeight;
  real.OffsetHeight = 0;
  if (fan.maxOversizeHeight < heightMargin && fan.maxOversizeHeight > 0) {
    draw.OffsetHeight = px(fan.OffsetHeight * s);
    real.OffsetHeight = fan.OffsetHeight / u;
  }

  if (fan.SerieID == 2) {
    picture.DrawXRC = true;
    return;
  }
  picture.DrawXRC = false;
  real.TopRail = fan.TopRailSize / u;
  real.BottomRail = fan.BottomRailSize / u;
  real.ExtVentSize = fan.ExtVentSize / u;
  draw.TopRail = px(fan.TopRailSize * s);
  draw.BottomRail = px(fan.BottomRailSize * s);
  draw.ExtVentSize = px(fan.ExtVentSize * s);
  // Tube and plates have fixed sizes in mm, independent of the fan, and only follow the scale.
  draw.TubeSize = px(80 * s);
  draw.SidePlate = draw.TopPlate = px(500 * s);
}

TCabinetMeasures CabinetMeasures(const TAccessorieList& accessories, bool inch) {
  TCabinetMeasures m;
  const TAccessorie* largest = nullptr;
  const TAccessorie* last = nullptr;
  for (const auto& acc : accessories) {
    if (acc->AccType != "FG_CONTROL") continue;
    last = acc.get();
    const double sum = acc->Width + acc->Height + acc->Depth;
    // Strictly greater, so the first of equally large cabinets is kept.
    if (largest == nullptr || sum > largest->Width + largest->Height + largest->Depth)
      largest = acc.get();
  }
  // The last cabinet decides visibility, the largest supplies the measures. With sums of 1400 and
  // then 1250, the second one's Anzahl counts but the first one's sizes are shown. Passing this
  // check also guarantees that largest is set.
  if (last == nullptr || last->Anzahl <= 0) return m;
  m.Visible = true;
  if (last->Width + last->Height + last->Depth == 0) return m;
  m.HasRow = true;
  const auto text = [inch](double mm) {
    return inch ? FormatSignificant(3, 0, false, mm / 25.4) + " inch" : FloatToStr(mm) + " mm";
  };
  m.Height = text(largest->Height);
  m.Width = text(largest->Width);
  m.Depth = text(largest->Depth);
  return m;
}

}  // namespace zephra
