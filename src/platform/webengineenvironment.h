#pragma once

// Sets up the browser engine's environment before the application object exists: the
// preview scheme, the engine's view drawn in software like the widgets around it, its pages
// open to screen readers, and the engine's sandbox, which stays on except for root, under
// whom it cannot start. What the user has set in the environment stays as it is.
void prepareWebEngineEnvironment();
