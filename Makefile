# Thin wrapper around CMake's presets (CMakePresets.json), each building in a folder of its own
# under build/ so that no two reconfigure each other: `make run` to play (build/run), `make test` to
# run the fast suite of tests and say what it left out, `make test-all` every suite (build/test;
# where CI=true, as in CI, `make test` is `make test-all`; README says what each holds), `make
# bench` to measure the game against a bare GLUT program (build/bench, see docs/performance.md), `make soak`
# for the long runs under the sanitizers (build/asan) and valgrind, `make fuzz` to fuzz the picture
# and sound loaders (build/fuzz, see docs/robustness.md). `make web` builds the game as a web page
# in build-web/ and `make web-run` serves it on this machine (see docs/web.md); `make deb` builds
# the Debian package in build-deb/ and `make deb-check` builds it from debian/control alone in a
# clean Debian 12 root (see docs/packaging.md); `make windows` builds the Windows zip
# build-windows/kittypen-windows.zip with mingw-w64 (see docs/windows.md).
SOAK_FRAMES ?= 100000
SOAK_DRAGS ?= 10000
SOAK_SCATTERS ?= 10000
WINDOWS_DIR ?= build-windows
# The web page's folder: WEB_DIR where given, otherwise the build's own (CMakeLists.txt), as this
# shell command reads it from the web build's settings.
web_dir = sed -n 's/^KITTYPEN_WEB_OUTPUT:[A-Z]*=//p' build/web/CMakeCache.txt
WEB_PORT ?= 8000
# 0.0.0.0 serves every machine that can reach this one, to try the game on a phone.
WEB_HOST ?= 127.0.0.1
DEB_DIR ?= build-deb
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
# Most tests wait on a window, frames, a page or a child process rather than compute (together
# they keep little more than one core busy in two): three at once per core keeps the cores busy.
TEST_JOBS ?= $(shell echo $$(( $$(nproc) * 2 )))
MAKEFLAGS += --no-print-directory

.PHONY: run test test-all build build-game web web-run windows deb deb-check bench bench-windows soak fuzz screenshot clean

run: build-game
	./build/run/kittypen

build-game:
	tools/install-deps.sh build
	cmake --preset run >/dev/null
	cmake --build --preset run -j $(JOBS)

web:
	tools/install-deps.sh web
	cmake --preset web >/dev/null \
	  $(if $(WEB_DIR),-DKITTYPEN_WEB_OUTPUT=$(abspath $(WEB_DIR)),-UKITTYPEN_WEB_OUTPUT)
	cmake --build --preset web -j $(JOBS)

windows:
	tools/install-deps.sh windows
	cmake --preset windows >/dev/null
	cmake --build --preset windows -j $(JOBS)

web-run: web
	node tools/serve-web.mjs "$$($(web_dir))" $(WEB_PORT) $(WEB_HOST)

build:
	tools/install-deps.sh test
	cmake --preset test >/dev/null
	cmake --build --preset test -j $(JOBS)

# The fast suite, then what it left out and how to run it (tools/test-suites.py); in CI, everything.
ifeq ($(CI),true)
test: test-all
else
test: build
	ctest --preset test -j $(TEST_JOBS); status=$$?; \
	  tools/test-suites.py left-out build/test .; exit $$status
endif

test-all: build
	ctest --preset test-all -j $(TEST_JOBS)

bench:
	tools/install-deps.sh test
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	tools/bench/run.sh build/bench

# The Windows build under Wine beside the Linux build: zip size, start-up, CPU per second of play,
# and each platform's worst loads (tools/bench/windows.sh).
bench-windows: windows
	cmake --preset windows -DKITTYPEN_BENCHMARKS=ON >/dev/null
	cmake --build --preset windows -j $(JOBS) --target kittypen-picture-loads
	tools/install-deps.sh test
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	tools/bench/windows.sh build/bench $(WINDOWS_DIR)

# The game object through $(SOAK_FRAMES) frames under AddressSanitizer, UndefinedBehaviorSanitizer
# and LeakSanitizer; the same run plainly (in the test build), watching resident memory; then the
# real game under valgrind's memcheck.
soak:
	tools/install-deps.sh test
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 ALSOFT_DRIVERS=null tests/support/with-xvfb.sh \
	  build/asan/tests/soak/kittypen_soak $(SOAK_FRAMES) $(SOAK_DRAGS) $(SOAK_SCATTERS)
	cmake --preset test >/dev/null
	cmake --build --preset test --target kittypen kittypen_soak -j $(JOBS)
	ALSOFT_DRIVERS=null tests/support/with-xvfb.sh \
	  build/test/tests/soak/kittypen_soak $(SOAK_FRAMES) $(SOAK_DRAGS) $(SOAK_SCATTERS)
	tests/support/with-xvfb.sh tests/soak/valgrind-game.sh build/test

# Each loader's libFuzzer harness for $(FUZZ_SECONDS) s under ASan and UBSan (clang).
fuzz:
	tools/install-deps.sh test
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang (apt-get install clang)" >&2; exit 1; }
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	tests/fuzz/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS)

# The Debian package, built by debhelper from debian/ into $(DEB_DIR).
deb:
	tools/install-deps.sh build
	JOBS=2 tools/make-deb.sh $(DEB_DIR)

# The package built from debian/control alone, in a Debian 12 root made afresh by debootstrap.
deb-check:
	tools/deb-check.sh build/deb-check

# README's picture, taken from the real game on a private Xvfb into docs/screenshot.png.
screenshot: build-game
	tools/screenshot.sh build/run/kittypen docs/screenshot.png

clean:
	if [ -f build/web/CMakeCache.txt ]; then rm -rf "$$($(web_dir))"; fi
	rm -rf build $(WINDOWS_DIR) $(DEB_DIR)
