/*
 * Builds the fonts the dialogs use from a weight, a pixel height and a face name. The face is cut
 * and lowercased into a key, looked up in a cache, and on a miss matched against the installed
 * families, then against substitutes. The named fonts at the end are each built on first call and
 * shared by reference afterwards.
 */
#include "ui/dialog_fonts.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include <QFontDatabase>
#include <QStringList>

namespace grafopt::ui {
namespace {

constexpr std::size_t kMaxFaceLength = 31;

// Changes ASCII letters only and leaves other bytes alone, so the result does not depend on the
// locale.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Expects a lowercased name. "ms sans serif" contains "serif" but also "sans", so it counts as
// sans; "times new roman" matches by "times".
bool IsSerif(const std::string& lowerFace) {
  return lowerFace.find("times") != std::string::npos ||
         (lowerFace.find("serif") != std::string::npos &&
          lowerFace.find("sans") == std::string::npos);
}

QString FindInstalled(const QStringList& families, const QString& face) {
  for (const QString& family : families) {
    // Returns the family in the spelling of the font database, not the caller's.
    if (family.compare(face, Qt::CaseInsensitive) == 0) return family;
  }
  return {};
}

QString ChooseFace(const std::string& lowerFace) {
  const QStringList families = QFontDatabase::families();
  if (QString installed = FindInstalled(families, QString::fromLatin1(lowerFace));
      !installed.isEmpty()) {
    return installed;
  }
  static constexpr std::array<const char*, 2> kSans = {"DejaVu Sans", "Liberation Sans"};
  static constexpr std::array<const char*, 2> kSerif = {"Liberation Serif", "DejaVu Serif"};
  for (const char* substitute : IsSerif(lowerFace) ? kSerif : kSans) {
    if (QString installed = FindInstalled(families, QString::fromLatin1(substitute));
        !installed.isEmpty()) {
      return installed;
    }
  }
  // Reached when no substitute is installed either; Qt then matches the name in its own way.
  return QString::fromLatin1(lowerFace);
}

}  // namespace

QString ResolveFace(std::string_view face) {
  static std::map<std::string, QString> chosen;
  // Cut and case folding come before the lookup, so "Trebuchet" and "trebuchet" share one entry. A
  // fallback is cached like a real match.
  std::string key = Lower(face.substr(0, std::min(face.size(), kMaxFaceLength)));
  auto it = chosen.find(key);
  if (it == chosen.end()) it = chosen.emplace(key, ChooseFace(key)).first;
  return it->second;
}

QFont CreateFontByName(int weight, int size, std::string_view face) {
  QFont font(ResolveFace(face));
  // setPixelSize needs a positive value, so 0 or a negative size becomes 12.
  font.setPixelSize(size > 0 ? size : 12);
  // Weight 0, as ObjectiveFont passes, gives Normal; 1500 would be held to 1000, the top of Qt's
  // range.
  font.setWeight(weight <= 0 ? QFont::Normal
                             : static_cast<QFont::Weight>(std::min(1000, std::max(1, weight))));
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  font.setKerning(false);
  return font;
}

const QFont& DialogFont() {
  static const QFont font = CreateFontByName(400, 12, "Tahoma");
  return font;
}

const QFont& SystemFont() {
  // A bold sans whose cells are about 8 x 16 pixels.
  static const QFont font = CreateFontByName(700, 12, "MS Sans Serif");
  return font;
}

const QFont& StatementFont() {
  static const QFont font = CreateFontByName(400, 12, "Trebuchet");
  return font;
}

const QFont& ObjectiveFont() {
  static const QFont font = CreateFontByName(0, 18, "times new roman");
  return font;
}

const QFont& AboutFont() {
  static const QFont font = CreateFontByName(400, 12, "trebuchet");
  return font;
}

}  // namespace grafopt::ui
