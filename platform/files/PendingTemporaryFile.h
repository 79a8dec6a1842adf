// The temporary file of a save in progress, removed when a signal ends the process before the save
// is done (any signal whose default action ends it: SIGINT, SIGTERM, SIGQUIT, SIGPIPE, SIGALRM,
// SIGUSR1, a crash, ...): an interrupted save leaves nothing behind. Only a signal whose
// action is the default one is caught, and it still ends the process as it would have; a signal
// the caller ignores or handles itself is left alone. One save at a time.
#pragma once

// Marks `path` as the file to remove. Paths longer than the room kept for them are not marked.
void markPendingTemporaryFile(const char* path);

// The save is done (renamed, or removed by its owner): nothing to remove any more, and the signal
// actions are what they were before.
void clearPendingTemporaryFile();
