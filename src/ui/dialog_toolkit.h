#pragma once
// Helpers over the controls of a dialog, addressed by the dialog and a
// control id, in one include. Texts cross as Windows-1252 bytes
// (std::string) and item positions are 1-based, 0 meaning none: the helpers
// turn them into Qt's QString and 0-based rows. They report nothing; only
// the number readers signal a text that is no number, through their error
// flag. Each concern has its own file:
//   control_ids.h        a control's id, finding a control by id or point
//   window_centre.h      centring a window on the screen
//   control_texts.h      a control's text and font, its text as a number
//   control_lists.h      the items of list boxes and combo boxes
//   windows1252_guard.h  edits that refuse what Windows-1252 cannot hold

#include "ui/control_ids.h"
#include "ui/control_lists.h"
#include "ui/control_texts.h"
#include "ui/window_centre.h"
#include "ui/windows1252_guard.h"
