#pragma once

// In every window of the program, Alt with a key that makes a character is an access key
// and never typing, as it is in the document pane: one that presses no control types
// nothing into a text field either, where the toolkit would slip the character into the
// text the user is about to act on. Installing it more than once installs it once.
void installAltKeysTypeNothing();
