// Routes the toolkit's messages through toolkitMessageShown before they reach standard error; a
// fatal one ends the run with the abnormal status instead of Qt's abort.
#pragma once

void installToolkitMessageFilter();
