#pragma once

// Sets up the browser engine's environment before the application object exists: the
// preview scheme, the engine's view drawn in software like the widgets around it, and the
// engine's sandbox, which stays on except for root, under whom it cannot start.
void prepareWebEngineEnvironment();
