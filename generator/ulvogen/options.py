"""What the command line chooses about the outputs."""

import os
from dataclasses import dataclass


@dataclass(frozen=True)
class Options:
    c_header: str = "UlvoDriver.h"   # the C header of every flat function, which every source includes

    @property
    def umbrella(self) -> str:
        """The header that includes every class: the C header's name with .hpp."""
        return os.path.splitext(self.c_header)[0] + ".hpp"
