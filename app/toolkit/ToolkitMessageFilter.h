// Routes the toolkit's messages through toolkitMessageShown before they reach standard error.
#pragma once

void installToolkitMessageFilter();
