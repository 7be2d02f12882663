#pragma once
// How the process's heap serves listings of a million rows.

// Keeps every large buffer in its own mapping, so a listing's buffers go
// back to the system when a new listing replaces them. By default glibc
// raises its mapping threshold as large blocks are freed, and the next
// listing's buffers then come from the heap, which keeps what is freed.
void returnLargeBuffersToTheSystem();
