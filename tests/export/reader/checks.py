# The comparisons the read-back scripts share: collect every difference,
# then report them all and exit with a status CTest reads.
import sys

failures = []


def check(what, found, expected):
    if found != expected:
        failures.append(f"{what}:\n  found    {found!r}\n  expected {expected!r}")


def finish():
    for failure in failures:
        print(failure, file=sys.stderr)
    sys.exit(1 if failures else 0)
