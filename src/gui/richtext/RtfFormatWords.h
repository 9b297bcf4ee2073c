#pragma once
// The formatting control words of RTF: how each one changes the character or paragraph
// properties of the group it stands in. Absurd values are held to what a document can show.

#include "gui/richtext/RtfControlWords.h"
#include "gui/richtext/RtfGroupState.h"

namespace pellumo::gui {

// Applies a word that sets a character property (\b, \fs, \cf …); false for any other word.
bool applyCharacterWord(RtfCharProps& chars, Word word, bool hasParam, int param);

// Applies a word that sets a paragraph property (\pard, \qc, \sa …); false for any other word.
bool applyParagraphWord(RtfGroupState& state, Word word, int param);

// The count of stand-in characters after \uN that \ucN sets, held to a sane range.
int unicodeSkipCount(int param);

} // namespace pellumo::gui
