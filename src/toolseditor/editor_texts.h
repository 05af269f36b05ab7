#pragma once
// Every text the Tools editor shows, in its three languages.

#include <QString>

#include "toolseditor/editor_language.h"

namespace grafopt::toolseditor {

struct EditorTexts {
  QString formCaption;     // FTools
  QString listHeading;     // EtTools; also the accessible name of the list
  QString frameCaption;    // Ped
  QString fieldLabels[4];  // Et(0..3): title, file, work directory, parameters
  QString deleteConfirmCaption;
  QString deleteConfirmPrompt;  // followed by the title in upper case and " ?"
  QString storeTool;            // OkEd has a picture only: its accessible name
  QString newToolHint;          // what "+", "-" and "···" do (descriptions, tool tips)
  QString deleteToolHint;
  QString browseHint;
  QString chooseFileCaption;  // the open-file dialog
  // Refusals of OkEd and the failure of Ok.
  QString notStoredCaption;
  QString listFull;      // %1: the number of tools listed
  QString titleMissing;  // a tool without a title would end the list for both readers
  QString lineBreak;     // %1: the field's label
  QString notWritable;   // %1: the field's label, %2: the character
  QString notSavedCaption;
  QString listKept;  // said after why the file could not be written
  // What "Tools.rel" held that the list does not show: said at start, and
  // asked before Ok writes the list without it.
  QString notShownCaption;
  QString textAfterEnd;
  QString linesCut;  // %1: how many lines, %2: the number of the first
  QString okAsks;
  QString writeWithout;
};

[[nodiscard]] const EditorTexts& TextsFor(EditorLanguage language);

}  // namespace grafopt::toolseditor
