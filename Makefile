# Newcomer entry points: `make run` and `make test`. Both bootstrap the
# machine first (installs missing Debian packages, nothing else).
BUILD        ?= build
BUILD_ASAN   ?= build-asan
BUILD_WIN    ?= build-windows
BUILD_DLL    ?= build-dll
DIST_WIN     ?= dist/windows
# The Wine comparison's bound: it takes well under a minute; a hung Wine
# must not hold CI.
WINE_TIMEOUT ?= 1200
BUILD_FUZZ   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_WORKERS ?= $(JOBS)
FUZZ_TARGETS ?=
JOBS         ?= $(shell nproc)
CMAKE_FLAGS  ?= -DKESTROVAN_WERROR=ON
CTEST_FLAGS  ?= --output-on-failure -j $(JOBS)

.PHONY: all bootstrap build run test format-check test-release test-asan test-clang fuzz windows-check windows test-windows test-flightgear bench clean

all: build

bootstrap:
	scripts/bootstrap

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: bootstrap $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The demo's PNGs in out/, then the live cockpit in the browser (the URL is
# printed; Ctrl-C ends it).
run: build
	$(BUILD)/apps/kestrovan-panel demo
	$(BUILD)/apps/kestrovan-panel demo --night --flood 0.2 --out out/night
	$(BUILD)/apps/kestrovan-panel serve --flight

test-release: build
	ctest --test-dir $(BUILD) $(CTEST_FLAGS)

$(BUILD_ASAN)/build.ninja:
	cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTROVAN_SANITIZE=ON \
	  -DKESTROVAN_BENCH=OFF $(CMAKE_FLAGS)

test-asan: bootstrap $(BUILD_ASAN)/build.ninja
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(BUILD_ASAN) $(CTEST_FLAGS)

$(BUILD_WIN)/build.ninja:
	cmake -S . -B $(BUILD_WIN) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
	  -DKESTROVAN_WINDOWS_CHECK=ON $(CMAKE_FLAGS)

windows-check: bootstrap $(BUILD_WIN)/build.ninja
	cmake --build $(BUILD_WIN) -j $(JOBS)

# The DLL and the Windows bench, with the pictures the Linux build drew.
$(BUILD_DLL)/build.ninja:
	cmake -S . -B $(BUILD_DLL) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DKESTROVAN_ART_BUILD_DIR=$(abspath $(BUILD)) $(CMAKE_FLAGS)

windows: build $(BUILD_DLL)/build.ninja
	cmake --build $(BUILD_DLL) -j $(JOBS)
	mkdir -p $(DIST_WIN)
	cp $(BUILD_DLL)/Kestrovan_Instr.gau $(BUILD_DLL)/kestrovan-panel.exe $(DIST_WIN)/
	@echo "windows: $(DIST_WIN)/Kestrovan_Instr.gau ($$(stat -c %s $(DIST_WIN)/Kestrovan_Instr.gau) bytes)"

# Export and import tables, then the Linux and Wine benches on one session.
test-windows: windows
	tests/windows/dll-tables $(BUILD_DLL)
	timeout $(WINE_TIMEOUT) tests/windows/wine-conformance $(BUILD) $(BUILD_DLL); \
	  status=$$?; [ $$status -eq 77 ] && echo "test-windows: no Wine (scripts/bootstrap installs it)"; \
	  exit $$status

# clang 19, warnings as errors, with libFuzzer: builds the module, the bench
# and the fuzz targets (the unit tests are the g++ builds' to build and run)
# and runs each fuzz target a few seconds on its corpus.
$(BUILD_FUZZ)/build.ninja:
	CC=clang-19 CXX=clang++-19 cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKESTROVAN_FUZZ=ON -DKESTROVAN_BENCH=OFF $(CMAKE_FLAGS)

test-clang: bootstrap $(BUILD_FUZZ)/build.ninja
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target kestrovan-panel fuzz_targets
	ctest --test-dir $(BUILD_FUZZ) -L fuzz $(CTEST_FLAGS)

fuzz: test-clang
	tests/fuzz/run $(BUILD_FUZZ) $(FUZZ_SECONDS) $(FUZZ_WORKERS) $(FUZZ_TARGETS)

# Every C++ file as clang-format 19 writes it (.clang-format);
# `scripts/format-check --fix` rewrites those that are not.
format-check: bootstrap
	scripts/format-check

# The full Windows build compiles all that windows-check compiles, and links.
test: format-check test-release test-windows test-asan test-clang

# A real FlightGear (installed from Debian, 1.3 GB) flies the bench for a
# minute and the gauges are compared with its values; not part of test.
test-flightgear: build
	tests/flightgear/test_flightgear.sh $(BUILD)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done
	node bench/browser_bench.mjs $(BUILD)/apps/kestrovan-panel

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_WIN) $(BUILD_DLL) $(BUILD_FUZZ) $(DIST_WIN)/Kestrovan_Instr.gau \
	  $(DIST_WIN)/kestrovan-panel.exe
