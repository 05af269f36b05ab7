/*
 * Holds the current language index, English at start and for any out-of-range index.
 */
#include "ui/language.h"

namespace grafopt::ui {
namespace {
int gLanguageIndex = kEnglish;
}

int LanguageIndex() { return gLanguageIndex; }

void SetLanguageIndex(int index) {
  gLanguageIndex = index >= 0 && index < kLanguageCount ? index : kEnglish;
}

}  // namespace grafopt::ui
