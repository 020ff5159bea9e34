# Thin wrapper around CMake: `make run` to play, `make test` to run every test, `make bench` to
# measure the game against a bare GLUT program (see README.md, Performance), `make soak` for the
# long runs under the sanitizers and valgrind, `make fuzz` to fuzz the picture and sound loaders
# (see README.md, Robustness).
BUILD_DIR ?= build
BENCH_DIR ?= build-bench
ASAN_DIR ?= build-asan
ROBUST_DIR ?= build-robust
SOAK_FRAMES ?= 100000
SOAK_DRAGS ?= 10000
SOAK_SCATTERS ?= 10000
FUZZ_DIR ?= build-fuzz
# The web build's and the Debian package's folders, which `make clean` removes with the rest.
OTHER_BUILD_DIRS = build-web build-deb
FUZZ_SECONDS ?= 60
FUZZ_FLAGS = -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
WERROR := $(if $(filter true,$(CI)),ON,OFF)
CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKITTYPEN_WERROR=$(WERROR)

.PHONY: run test build build-game bench soak fuzz clean

run: build-game
	./$(BUILD_DIR)/kittypen

build-game:
	tools/install-deps.sh run
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) -DBUILD_TESTING=OFF >/dev/null
	cmake --build $(BUILD_DIR) --target kittypen -j $(JOBS)

build:
	tools/install-deps.sh test
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) -DBUILD_TESTING=ON >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench:
	tools/install-deps.sh test
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DKITTYPEN_WERROR=$(WERROR) \
	  -DKITTYPEN_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
	cmake --build $(BENCH_DIR) -j $(JOBS)
	tools/bench/run.sh $(BENCH_DIR)

# The game object through $(SOAK_FRAMES) frames under AddressSanitizer, UndefinedBehaviorSanitizer
# and LeakSanitizer; the same run plainly, watching resident memory; then the real game under
# valgrind's memcheck.
soak:
	tools/install-deps.sh test
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
	cmake --build $(ASAN_DIR) --target kittypen_soak -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 ALSOFT_DRIVERS=null tests/support/with-xvfb.sh \
	  $(ASAN_DIR)/tests/soak/kittypen_soak $(SOAK_FRAMES) $(SOAK_DRAGS) $(SOAK_SCATTERS)
	cmake -S . -B $(ROBUST_DIR) $(CMAKE_FLAGS) -DBUILD_TESTING=ON >/dev/null
	cmake --build $(ROBUST_DIR) --target kittypen kittypen_soak -j $(JOBS)
	ALSOFT_DRIVERS=null tests/support/with-xvfb.sh \
	  $(ROBUST_DIR)/tests/soak/kittypen_soak $(SOAK_FRAMES) $(SOAK_DRAGS) $(SOAK_SCATTERS)
	tests/support/with-xvfb.sh tests/soak/valgrind-game.sh $(ROBUST_DIR)

# Each loader's libFuzzer harness for $(FUZZ_SECONDS) s under ASan and UBSan (clang).
fuzz:
	tools/install-deps.sh test
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang (apt-get install clang)" >&2; exit 1; }
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DKITTYPEN_FUZZ=ON \
	  -DCMAKE_C_FLAGS="$(FUZZ_FLAGS)" -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
	cmake --build $(FUZZ_DIR) --target pixels_fuzzer mp3_fuzzer -j $(JOBS)
	tests/fuzz/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR) $(ASAN_DIR) $(ROBUST_DIR) $(FUZZ_DIR) $(OTHER_BUILD_DIRS)
