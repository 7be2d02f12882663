#pragma once
// Ends the test process when the scope outlasts its limit, so an operation
// that blocks fails its test, with a message, instead of hanging the run.
#include <csignal>
#include <unistd.h>

class Deadline {
public:
    explicit Deadline(unsigned seconds = 5) {
        std::signal(SIGALRM, [](int) {
            static const char message[] = "\nDeadline passed: an operation blocked or ran on\n";
            (void)!::write(STDERR_FILENO, message, sizeof message - 1);
            ::_exit(1);
        });
        ::alarm(seconds);
    }
    ~Deadline() { ::alarm(0); }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
};
