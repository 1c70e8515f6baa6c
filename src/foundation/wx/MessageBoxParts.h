#pragma once

#include "foundation/Prompt.h"

class wxMessageDialog;

// What the program's message boxes share, whoever shows them: the icon of a
// request, the Chinese button labels, and the answer a closed box gives.

long PromptIconStyle(PromptIcon icon);

// The interface is Chinese whatever the locale's stock labels are.
void SetChineseButtonLabels(wxMessageDialog& dialog);

// The answer to a box closed with `result`. A box dismissed (Escape, its close
// box) answers Cancel, a Yes/No box too: its 否 may be the answer that lets
// work go, which only a click on 否 gives.
PromptAnswer PromptAnswerOf(int result);
