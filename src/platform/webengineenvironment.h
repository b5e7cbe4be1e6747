#pragma once

// Sets up the browser engine's environment before the application object exists: the
// preview scheme, and the engine's sandbox, which stays on except for root, under whom it
// cannot start.
void prepareWebEngineEnvironment();
