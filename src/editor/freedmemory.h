#pragma once

// Hands the heap memory freed so far back to the system after loading a document of length
// characters, when that is large: the load frees about as much as the document then holds
// (the file's bytes, the text decoded from them), which the C library would otherwise keep
// for later allocations, leaving that much more resident. A small document frees too
// little to be worth it.
void giveBackFreedMemory(int length);
