#pragma once

// Sets up the browser engine's environment before the application object exists. The
// engine's sandbox stays on, except for root, under whom it cannot start.
void prepareWebEngineEnvironment();
