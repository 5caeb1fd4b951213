#!/usr/bin/env python3
"""Every C++ file includes the standard headers of what it uses, itself or through the project's headers.

  check_includes.py     lists each std:: name whose header reaches the file only through the standard
                        library's own includes, and fails if there is one

A standard header that happens to include another today may stop in the next release of the compiler
(as GCC 14's did with <algorithm>), so the build breaks on an upgrade. The project's own headers are
followed, since they are ours to keep; the standard library's and other libraries' are not.
"""
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
FOLDERS = ('src', 'tests', 'tools')
SEARCH = ('src', 'tests', '')  # where a quoted include is looked for, after the including file's folder

# std::NAME -> the headers that declare it (any one will do).
HEADERS = {
    'algorithm': 'sort stable_sort clamp min max minmax min_element max_element find find_if find_if_not count '
                 'count_if fill fill_n copy copy_if copy_n reverse unique remove remove_if any_of all_of none_of '
                 'lower_bound upper_bound equal_range binary_search transform equal rotate shuffle nth_element '
                 'partial_sort replace replace_if for_each is_sorted mismatch search set_difference '
                 'set_intersection lexicographical_compare max_element',
    'string': 'string to_string stoi stol stoul stoll stoull stof stod getline u32string',
    'string_view': 'string_view',
    'vector': 'vector',
    'array': 'array',
    'deque': 'deque',
    'list': 'list',
    'map': 'map multimap',
    'set': 'set multiset',
    'unordered_map': 'unordered_map',
    'unordered_set': 'unordered_set',
    'memory': 'unique_ptr shared_ptr make_unique make_shared weak_ptr',
    'functional': 'function hash',
    'optional': 'optional nullopt',
    'variant': 'variant visit',
    'tuple': 'tuple tie make_tuple',
    'utility': 'pair make_pair swap exchange',
    'numeric': 'accumulate iota gcd lcm partial_sum inner_product',
    'iterator': 'back_inserter distance next prev begin end',
    'limits': 'numeric_limits',
    'chrono': 'chrono',
    'thread': 'thread this_thread',
    'mutex': 'mutex lock_guard unique_lock',
    'atomic': 'atomic',
    'random': 'mt19937 mt19937_64 uniform_int_distribution uniform_real_distribution random_device',
    'sstream': 'ostringstream istringstream stringstream',
    'fstream': 'ifstream ofstream fstream',
    'iostream': 'cout cerr cin',
    'filesystem': 'filesystem',
    'system_error': 'error_code',
    'stdexcept': 'runtime_error logic_error out_of_range invalid_argument',
    'regex': 'regex regex_match regex_search',
    'span': 'span',
    'bitset': 'bitset',
    'cstdio': 'printf fprintf snprintf sprintf fopen fclose fputs fputc fgets fwrite fread fflush FILE sscanf '
              'remove rename puts',
    'cstring': 'strcmp strncmp strlen memcpy memmove memset memcmp strchr strrchr strstr strerror',
    'cstdlib': 'getenv strtol strtoul strtoll strtoull strtod exit abs atoi malloc free qsort system',
    'cmath': 'sqrt floor ceil round lround llround pow sin cos tan atan atan2 fabs log log2 log10 exp fmod hypot '
             'isnan isfinite lrint abs trunc',
    'cctype': 'isdigit isalpha isalnum isspace isupper islower isprint toupper tolower',
    'cstdint': 'uint8_t uint16_t uint32_t uint64_t int8_t int16_t int32_t int64_t uintptr_t intptr_t',
    'cstddef': 'size_t ptrdiff_t byte nullptr_t',
    'ctime': 'time_t time localtime gmtime strftime mktime',
    'initializer_list': 'initializer_list',
    'type_traits': 'is_same_v enable_if_t is_integral_v decay_t remove_reference_t',
}
# Names more than one header declares, where GCC's and libc++'s own includes agree to bring them.
SHARED = {'size_t', 'swap', 'begin', 'end', 'hash', 'remove', 'abs', 'FILE', 'move'}
WHERE = {}
for header, names in HEADERS.items():
    for name in names.split():
        WHERE.setdefault(name, set()).add(header)
# Headers that declare what another one does too, as the standard says.
ALSO = {'cstdio': {'cstddef'}, 'cstring': {'cstddef'}, 'cstdlib': {'cstddef'}, 'string': {'string_view'},
        'iostream': {'string'}, 'sstream': {'string'}, 'fstream': {'string'}, 'regex': {'string'},
        'filesystem': {'string', 'system_error'}, 'map': {'utility'}, 'unordered_map': {'utility'},
        'set': {'utility'}, 'vector': {'initializer_list'}, 'array': {'utility'}, 'tuple': {'utility'},
        'algorithm': {'initializer_list'}, 'random': {'limits'}, 'memory': {'utility'}}
NAME = re.compile(r'\bstd::(\w+)')
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
# Comments and string literals say names without using them.
NOISE = re.compile(r'//[^\n]*|/\*.*?\*/|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def text_of(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        return f.read()


def resolve(name, including):
    for base in (os.path.dirname(including),) + tuple(os.path.join(ROOT, s) for s in SEARCH):
        path = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(path) and path.startswith(ROOT + os.sep):
            return path
    return None


reached_cache = {}


def standard_headers_reached(path, seen=None):
    """The standard headers the file includes, itself or through the project's headers."""
    if path in reached_cache:
        return reached_cache[path]
    seen = seen if seen is not None else set()
    seen.add(path)
    found = set()
    for kind, name in INCLUDE.findall(text_of(path)):
        if kind == '<' and '/' not in name and '.' not in name:
            found.add(name)
            found |= ALSO.get(name, set())
        elif kind == '"':
            target = resolve(name, path)
            if target and target not in seen:
                found |= standard_headers_reached(target, seen)
    if len(seen) == 1:
        reached_cache[path] = found
    return found


def problems_in(path):
    code = NOISE.sub(' ', text_of(path))
    reached = standard_headers_reached(path)
    missing = {}
    for name in NAME.findall(code):
        if name in SHARED or name not in WHERE or WHERE[name] & reached:
            continue
        missing.setdefault(name, WHERE[name])
    rel = os.path.relpath(path, ROOT)
    return [f'{rel}: std::{name} without <{"> or <".join(sorted(headers))}>' for name, headers in sorted(missing.items())]


def main():
    files = []
    for folder in FOLDERS:
        for top, dirs, names in os.walk(os.path.join(ROOT, folder)):
            dirs[:] = [d for d in dirs if d != 'node_modules']
            files += [os.path.join(top, n) for n in names if n.endswith(('.cpp', '.h'))]
    problems = [p for path in sorted(files) for p in problems_in(path)]
    for p in problems:
        print('includes: ' + p, file=sys.stderr)
    if not problems:
        print(f'includes: {len(files)} files name the standard header of every std:: name they use')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
