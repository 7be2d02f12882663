#pragma once
// Ends the test process with SIGALRM when the scope outlasts its limit, so an
// operation that blocks fails its test instead of hanging the whole run.
#include <unistd.h>

class Deadline {
public:
    explicit Deadline(unsigned seconds = 5) { ::alarm(seconds); }
    ~Deadline() { ::alarm(0); }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
};
