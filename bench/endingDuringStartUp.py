#!/usr/bin/python3
"""How soon the game ends when asked to during its start-up, on an idle and on a busy machine.

    tests/support/with-xvfb.sh bench/endingDuringStartUp.py BUILD_DIR [ROUNDS] [BUSY_PROCESSES]

Starts BUILD_DIR/kittypen in the repository (its data/ folder) ROUNDS times (10) for each case:
TERM or HUP at a point of its start-up, from connecting to the display to the first frames. For
each it takes the wall time from the signal to the game's end and the processor time the game
used meanwhile (all its threads, from /proc at the signal and from wait4 at the end), first on
the machine as it is, then with BUSY_PROCESSES (5 a core) spinning beside it, and prints one
table: medians and maxima, and the busy run's median wall time as a ratio of the idle run's.
"""
import os
import signal
import statistics
import subprocess
import sys
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = os.path.abspath(sys.argv[1])
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 10
busy_count = int(sys.argv[3]) if len(sys.argv) > 3 else 5 * os.cpu_count()
ticks = os.sysconf('SC_CLK_TCK')

# Milliseconds into start-up; the game shows its first frame after about 250 ms on an idle machine.
cases = [('TERM', 50), ('TERM', 200), ('HUP', 200), ('TERM', 400), ('TERM', 1000)]


def processor_seconds(pid):
    try:
        with open(f'/proc/{pid}/stat') as stat:
            fields = stat.read().rsplit(')', 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / ticks
    except (OSError, IndexError):
        return None


def one_ending(name, milliseconds):
    environment = dict(os.environ, ALSOFT_DRIVERS='null')
    game = subprocess.Popen([os.path.join(build, 'kittypen')], cwd=root, env=environment,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(milliseconds / 1000)
    used_before = processor_seconds(game.pid) or 0.0
    asked = time.monotonic()
    game.send_signal(getattr(signal, f'SIG{name}'))
    _, status, usage = os.wait4(game.pid, 0)
    wall = time.monotonic() - asked
    if not (os.WIFSIGNALED(status) and os.WTERMSIG(status) == getattr(signal, f'SIG{name}')):
        print(f'{name} at {milliseconds} ms: ended with status {status}', file=sys.stderr)
    return wall * 1000, max(0.0, usage.ru_utime + usage.ru_stime - used_before) * 1000


def measure():
    return {case: [one_ending(*case) for _ in range(rounds)] for case in cases}


def load():
    with open('/proc/loadavg') as average:
        return ' '.join(average.read().split()[:3])


idle_load = load()
idle = measure()
spinners = [subprocess.Popen([sys.executable, '-c', 'while True: pass']) for _ in range(busy_count)]
try:
    time.sleep(2)
    busy = measure()
    busy_load = load()
finally:
    for spinner in spinners:
        spinner.kill()
        spinner.wait()

print(f'Ending during start-up, {rounds} rounds a case; load {idle_load} idle, {busy_load} with '
      f'{busy_count} spinning processes on {os.cpu_count()} cores')
print('| signal, ms into start-up | idle: wall median / max | idle: processor median / max '
      '| busy: wall median / max | busy: processor median / max | busy / idle wall |')
print('|---|---|---|---|---|---|')
for case in cases:
    row = [f'{case[0]} at {case[1]} ms']
    for runs in (idle[case], busy[case]):
        walls = [wall for wall, _ in runs]
        used = [processor for _, processor in runs]
        row.append(f'{statistics.median(walls):.0f} / {max(walls):.0f} ms')
        row.append(f'{statistics.median(used):.0f} / {max(used):.0f} ms')
    ratio = statistics.median(w for w, _ in busy[case]) / statistics.median(w for w, _ in idle[case])
    row.append(f'{ratio:.1f}')
    print('| ' + ' | '.join(row) + ' |')
