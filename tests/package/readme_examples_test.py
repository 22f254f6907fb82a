#!/usr/bin/env python3
"""Every program that the README shows is an example under examples/, quoted
whole: each fenced code block must be exactly the text of the file that the
README names last before it (`examples/<file>`), so that what the package test
builds and runs is what a reader copies.

    readme_examples_test.py README EXAMPLES_DIR
"""
import difflib
import os
import re
import sys

FENCE = re.compile(r"^```[^\n]*\n(.*?)^```[ \t]*$", re.S | re.M)
NAME = re.compile(r"`examples/([\w.-]+)`")


def check(readme_text, examples_dir):
    """The README's faults, one message each; none when every block is its file."""
    faults = []
    prose_start = 0
    for block in FENCE.finditer(readme_text):
        prose = readme_text[prose_start:block.start()]
        prose_start = block.end()
        line = readme_text.count("\n", 0, block.start()) + 1
        names = NAME.findall(prose)
        if not names:
            faults.append(f"README line {line}: a code block with no `examples/<file>` named before it")
            continue
        path = os.path.join(examples_dir, names[-1])
        if not os.path.isfile(path):
            faults.append(f"README line {line}: examples/{names[-1]} does not exist")
            continue
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if text != block.group(1):
            diff = difflib.unified_diff(text.splitlines(), block.group(1).splitlines(),
                                        f"examples/{names[-1]}", f"README line {line}", lineterm="")
            faults.append("\n".join(diff))
    return faults


def main(argv):
    readme, examples_dir = argv[1:3]
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    faults = check(text, examples_dir)
    for fault in faults:
        print(fault)
    blocks = len(FENCE.findall(text))
    if not blocks:
        print("the README shows no program")
        return 1
    print(f"{blocks} code blocks, {len(faults)} not their example file")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
