#pragma once

class CHousDoc;
class wxWindow;

// The real dialogs behind the design management requests.
void InstallShowcaseDialogs();
void RemoveShowcaseDialogs();

// Runs the design management dialog modally on the document.
void RunShowcaseManager(CHousDoc& document);
