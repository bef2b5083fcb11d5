#pragma once

namespace fif {

class TForm1;

// Prepares the window for screen readers: every control gets an accessible name (and where
// it helps a description) in the window's language, and the status bar's panels say what
// they show. The keys for work without a mouse are the window's own (TForm1::eventFilter).
// Call once, after the window's controls exist.
void DescribeForScreenReaders(TForm1& form);

}  // namespace fif
