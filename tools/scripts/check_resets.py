#!/usr/bin/env python3
"""Every global of the game is reset: a test, and a second run in one process, start from what a fresh
program holds.

Each variable defined at namespace scope in src/ (the platform's aside: it is opened and closed with the
platform) that is not const must be named in a reset listed in src/shell/module_resets.cpp, or in a
function of its own file that such a reset calls. Run with a folder to check another copy of src/.
"""
import pathlib
import re
import sys

NOT_VARIABLES = re.compile(
    r"(struct|class|enum|union|using|typedef|template|namespace|extern|constexpr|static_assert|"
    r"const\b|static const\b|static constexpr|inline constexpr|friend|#|\}|//|/\*|\*)")
DEFINITION = re.compile(r"^(?:static\s+)?[\w:<>,\s\*&]+?\b(\w+)\s*\([^;{]*\)\s*(?:const\s*)?\{", re.M)


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    return re.sub(r"//[^\n]*", "", text)


def globals_of(text):
    """The names of the mutable variables defined at namespace scope (lines starting in column 0)."""
    names = []
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        if not line or line[0] in " \t" or NOT_VARIABLES.match(line):
            i += 1
            continue
        statement, j = line, i
        while not re.search(r"[;{]\s*$", statement) and j + 1 < len(lines):
            j += 1
            statement += " " + lines[j].strip()
        i = j + 1
        if re.match(r"[^=]*\(", statement):  # a function (its declaration or its definition)
            continue
        declarators = re.sub(r"\{.*", "", statement.strip().rstrip(";")).split(",")
        first = re.match(r"(?:static\s+|thread_local\s+)*[\w:<>\s\*&]+?[\s\*&](\w+)\s*(\[|=|$)", declarators[0].strip())
        if not first:
            continue
        names.append(first.group(1))
        for more in declarators[1:]:  # int a = 0, b = 0;
            m = re.match(r"\s*\*?\s*(\w+)\s*(\[|=|$)", more)
            if m:
                names.append(m.group(1))
    return names


def bodies(text):
    """Each function defined in the file: its name and its body."""
    found = {}
    for m in DEFINITION.finditer(text):
        depth, k = 1, m.end()
        while depth and k < len(text):
            depth += {"{": 1, "}": -1}.get(text[k], 0)
            k += 1
        found.setdefault(m.group(1), "")
        found[m.group(1)] += text[m.end():k]
    return found


def check(src):
    sources = {p: strip_comments(p.read_text()) for p in sorted(src.rglob("*.cpp"))}
    registry = sources[src / "shell" / "module_resets.cpp"]
    table = re.search(r"module_resets\[\][^=]*=\s*\{(.*?)\};", registry, re.S)
    registered = re.findall(r"\w+", table.group(1)) if table else []
    problems = [] if registered else ["src/shell/module_resets.cpp: no module_resets table found"]
    reset_text = {}  # file -> the text of its registered resets and what they call in it
    for name in registered:
        where = [p for p, text in sources.items() if name in bodies(text)]
        if not where:
            problems.append(f"module_resets lists {name}, defined nowhere in src/")
            continue
        functions = bodies(sources[where[0]])
        seen, todo = set(), [name]
        while todo:
            f = todo.pop()
            if f in seen:
                continue
            seen.add(f)
            todo += [c for c in re.findall(r"\b(\w+)\s*\(", functions[f]) if c in functions]
        reset_text[where[0]] = reset_text.get(where[0], "") + "".join(functions[f] for f in seen)
    count = 0
    for path, text in sources.items():
        if path.relative_to(src).parts[0] == "platform":
            continue
        for name in globals_of(text):
            count += 1
            if not re.search(rf"\b{name}\b", reset_text.get(path, "")):
                rel = path.relative_to(src.parent)
                problems.append(f"{rel}: {name} is reset by none of module_resets (src/shell/module_resets.cpp)")
    return count, len(registered), problems


def main():
    src = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "src"
    count, resets, problems = check(src)
    for p in problems:
        print(p, file=sys.stderr)
    if problems or count == 0:
        return 1
    print(f"resets: {count} globals, each reset by one of {resets} module resets")
    return 0


if __name__ == "__main__":
    sys.exit(main())
