#pragma once

// Screen readers that ask for it get a connection of their own to the program, as they do to
// a GTK program: their questions and the program's answers (the whole text of a large page
// among them) then go straight between the two processes instead of twice through the
// accessibility bus's daemon, where a large answer is slow enough for a reader to give up on
// the object. The bus keeps everything else: events, and every reader that does not ask.
//
// Offered only over the bridge of the toolkit version it was made for (Qt 6.4), with the
// bridge's connection and objects where they are expected and answering as expected, and with
// a private folder to listen in; otherwise readers use the bus alone, exactly as without it.
namespace DirectReaders {

// From the time the toolkit's bridge comes up on the accessibility bus on, readers that ask
// the program for its own address get the direct one. To be called before the event loop first
// runs, since the bridge comes up there and a reader asks at once; later, it changes nothing.
// Calling it again changes nothing either.
void install();

// Whether readers are offered the direct connection now.
bool offered();

} // namespace DirectReaders
