#pragma once

class TextStore;

// Where Backspace with the caret at offset starts removing. An emoji sequence goes whole: a
// flag, an emoji with a skin tone, emoji joined into one, a keycap, a character with its
// variation selector, a tag sequence such as a subdivision's flag; a half of it left behind
// would show as another emoji or as a broken one. Any other character loses its last code
// point only, so that an accent, a vowel sign or a Hangul jamo can be corrected without
// typing its letter again. A CR LF pair and a surrogate pair go whole.
int backspaceStart(const TextStore &store, int offset);
