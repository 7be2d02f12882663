#pragma once
// Worker threads a large listing reads file status on: one per processor
// the process may run on.
unsigned listingThreads();
