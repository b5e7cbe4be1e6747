#pragma once

// Hands the heap memory freed so far back to the system after work on a document of length
// characters, when that is large: loading and colouring it free about as much as it then
// holds (the file's bytes, the decoded text, the colouring's runs), which the C library
// would otherwise keep for later allocations, leaving that much more resident. Smaller
// documents free too little to be worth it.
void giveBackFreedMemory(int length);
