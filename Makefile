# Thin wrapper around CMake's presets (CMakePresets.json), each building in a folder of its own
# under build/ so that no two reconfigure each other: `make run` to play (build/run), `make test` to
# run the tests (build/test; all of them where CI=true, README says what else), `make bench` to
# measure the game against a bare GLUT program (build/bench, see docs/performance.md), `make soak`
# for the long runs under the sanitizers (build/asan) and valgrind, `make fuzz` to fuzz the picture
# and sound loaders (build/fuzz, see docs/robustness.md). `make web` builds the game as a web page
# in build-web/ and `make web-run` serves it on this machine (see docs/web.md); `make deb` builds
# the Debian package in build-deb/ and `make deb-check` builds it from debian/control alone in a
# clean Debian 12 root (see docs/packaging.md); `make windows` builds the Windows zip
# build-windows/kittypen-windows.zip with mingw-w64 (see docs/windows.md).
SOAK_FRAMES ?= 100000
SOAK_DRAGS ?= 10000
SOAK_SCATTERS ?= 10000
WEB_DIR ?= build-web
WINDOWS_DIR ?= build-windows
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

.PHONY: run test build build-game web web-run windows deb deb-check bench bench-windows soak fuzz screenshot clean

run: build-game
	./build/run/kittypen

build-game:
	tools/install-deps.sh build
	cmake --preset run >/dev/null
	cmake --build --preset run -j $(JOBS)

web:
	tools/install-deps.sh web
	cmake --preset web -DKITTYPEN_WEB_OUTPUT=$(abspath $(WEB_DIR)) >/dev/null
	cmake --build --preset web -j $(JOBS)

windows:
	tools/install-deps.sh windows
	cmake --preset windows >/dev/null
	cmake --build --preset windows -j $(JOBS)

web-run: web
	node tools/serve-web.mjs $(WEB_DIR) $(WEB_PORT) $(WEB_HOST)

build:
	tools/install-deps.sh test
	cmake --preset test >/dev/null
	cmake --build --preset test -j $(JOBS)

test: build
	ctest --preset test -j $(TEST_JOBS)

bench:
	tools/install-deps.sh test
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	tools/bench/run.sh build/bench

# The Windows build under Wine beside the Linux build: zip size, start-up, CPU per second of play.
bench-windows: build-game windows
	tools/bench/windows.sh build/run $(WINDOWS_DIR)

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
	rm -rf build $(WEB_DIR) $(WINDOWS_DIR) $(DEB_DIR)
