#!/usr/bin/env python3
"""The proxy generator's command line, as the build runs it: the generator is
the package ulvogen/ beside this file (see README.md)."""

import sys

from ulvogen.cli import main

if __name__ == "__main__":
    sys.exit(main())
