#!/usr/bin/python3
"""The tests' suites, each a CTest label, and which of them `make test` runs (the `test` preset's
label filter in CMakePresets.json; the `test-all` preset runs them all).

  tools/test-suites.py check BUILD_DIR SOURCE_DIR
      fails, naming them, on a test in no suite or in two, a label that is no suite, a suite with
      no test, a test whose fixture is set up in another suite (choosing its suite alone would
      pull that suite's build in, or miss it), and a `test-all` preset that leaves anything out.
  tools/test-suites.py left-out BUILD_DIR SOURCE_DIR
      says which suites `make test` left out, what they hold, and how to run them.
"""
import json
import re
import subprocess
import sys

SUITES = {
    'fast': 'the units, the game in a real window under Xvfb, its robustness, the fuzz corpus, '
            'the layout and this check',
    'web': 'the web pages, built with emscripten and played in headless Chromium',
    'windows': 'the Windows zip, built with mingw-w64 and played under Wine',
    'package': 'the Debian package built, installed, played and removed, and built from '
               'Build-Depends alone in a clean Debian 12 root (as root)',
    'lint': 'clang-tidy-14 over the Linux, Windows and web builds (files that passed are not '
            'checked again)',
}


def tests_of(build_dir):
    """Each test's name with its labels and fixtures, as CTest lists them."""
    listing = subprocess.run(['ctest', '--test-dir', build_dir, '--show-only=json-v1'],
                             check=True, capture_output=True, text=True).stdout
    tests = []
    for test in json.loads(listing)['tests']:
        properties = {p['name']: p['value'] for p in test.get('properties', [])}
        tests.append({
            'name': test['name'],
            'labels': properties.get('LABELS', []),
            'requires': properties.get('FIXTURES_REQUIRED', []),
            'sets_up': properties.get('FIXTURES_SETUP', []),
        })
    return tests


def label_filters(source_dir, preset_name):
    """The include and exclude label expressions of a test preset, None where it has none."""
    with open(f'{source_dir}/CMakePresets.json', encoding='utf-8') as presets:
        presets = {p['name']: p for p in json.load(presets).get('testPresets', [])}
    preset = presets[preset_name]
    filters = preset.get('filter', {})
    return (filters.get('include', {}).get('label') or None,
            filters.get('exclude', {}).get('label') or None)


def chosen(suite, filters):
    include, exclude = filters
    return ((include is None or re.search(include, suite) is not None) and
            (exclude is None or re.search(exclude, suite) is None))


def suite_of(test):
    return test['labels'][0] if len(test['labels']) == 1 else None


def check(build_dir, source_dir):
    tests = tests_of(build_dir)
    faults = []
    for test in tests:
        if not test['labels']:
            faults.append(f"{test['name']}: in no suite (tests/CMakeLists.txt's own tests, and "
                          f"those run elsewhere by WORKING_DIRECTORY, name theirs with LABELS)")
        elif len(test['labels']) > 1:
            faults.append(f"{test['name']}: in {len(test['labels'])} suites: "
                          f"{', '.join(test['labels'])}")
        elif test['labels'][0] not in SUITES:
            faults.append(f"{test['name']}: labelled {test['labels'][0]}, which is no suite")
    for suite in SUITES:
        if not any(suite_of(test) == suite for test in tests):
            faults.append(f'suite {suite}: no test has its label')
    for test in tests:
        for fixture in test['requires']:
            for setup in tests:
                if fixture in setup['sets_up'] and suite_of(setup) != suite_of(test):
                    faults.append(f"{test['name']} ({suite_of(test)}) requires {fixture}, set up "
                                  f"by {setup['name']} ({suite_of(setup)})")
    quick = label_filters(source_dir, 'test')
    every = label_filters(source_dir, 'test-all')
    if not any(chosen(suite, quick) for suite in SUITES):
        faults.append('the test preset (make test) chooses no suite')
    for suite in SUITES:
        if not chosen(suite, every):
            faults.append(f'the test-all preset (make test-all, CI) leaves out suite {suite}')
    for fault in faults:
        print(f'suites: {fault}')
    if faults:
        return 1
    ran = [suite for suite in SUITES if chosen(suite, quick)]
    print(f'suites: {len(tests)} tests, each in one of {", ".join(SUITES)}; make test runs '
          f'{", ".join(ran)}, make test-all every suite')
    return 0


def left_out(build_dir, source_dir):
    tests = tests_of(build_dir)
    quick = label_filters(source_dir, 'test')
    ran = [suite for suite in SUITES if chosen(suite, quick)]
    skipped = [suite for suite in SUITES if suite not in ran]
    print(f'\nmake test ran the {" and ".join(ran)} suite{"s" if len(ran) > 1 else ""}; '
          f'it left out:')
    for suite in skipped:
        count = sum(1 for test in tests if suite_of(test) == suite)
        print(f'  {suite:8} {count:3} tests: {SUITES[suite]}')
    print(f'Run one with `ctest --preset test-all -L {skipped[0]}` (after `make test`), or '
          f'every suite, as CI does, with `make test-all`.')
    return 0


if __name__ == '__main__':
    if len(sys.argv) != 4 or sys.argv[1] not in ('check', 'left-out'):
        sys.exit(__doc__)
    command = check if sys.argv[1] == 'check' else left_out
    sys.exit(command(sys.argv[2], sys.argv[3]))
