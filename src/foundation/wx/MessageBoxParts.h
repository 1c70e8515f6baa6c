#pragma once

#include "foundation/Prompt.h"

class wxMessageDialog;

// What the program's message boxes share, whoever shows them: the icon of a
// request, the Chinese button labels, and the answer a closed box gives.

long PromptIconStyle(PromptIcon icon);

// The interface is Chinese whatever the locale's stock labels are.
void SetChineseButtonLabels(wxMessageDialog& dialog);

// The answer to a box closed with `result`; a Yes/No box closed by the window
// manager counts as No, any other as Cancel.
PromptAnswer PromptAnswerOf(int result, PromptButtons buttons);
