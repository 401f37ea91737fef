# Thin wrapper over CMake. `make demo` and `make test` are the two set-up
# commands; everything else is for developers.
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
TEST_BUILD := build-test
BENCH_BUILD := build-bench
FUZZ_BUILD := build-fuzz
WINDOWS_BUILD := build-windows
WASM_BUILD := build-wasm
WEB_BUILD := build-web
PROFILE_BUILD := build-profile
PORTABLE_BUILD := build-portable
BENCH_PORTABLE_BUILD := build-bench-portable
PROFILE_DIR := $(CURDIR)/$(PROFILE_BUILD)/profile
FUZZ_TIME ?= 60
FUZZ_JOBS ?= 1
FUZZ_TARGETS := job_english job_french dialogue_english dialogue_french terminal range keys
RELEASE := -DCMAKE_BUILD_TYPE=Release -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON -DDOLMET_TESTS=OFF

.PHONY: all build profile demo test portable bench fuzz wasm wasm-test web windows windows-test install clean

all: build

# The release programs are optimised with a profile taken from programs
# built to record one, translating generated worksheets (tools/train.sh).
profile:
	cmake -S . -B $(PROFILE_BUILD) $(RELEASE) -DDOLMET_PROFILE=generate -DDOLMET_PROFILE_DIR=$(PROFILE_DIR) >/dev/null
	cmake --build $(PROFILE_BUILD) -j $(JOBS) --target dolmet dolmet-fr make_training_sheets
	bash tools/train.sh $(PROFILE_BUILD) $(PROFILE_DIR)

build: profile
	cmake -S . -B $(BUILD) $(RELEASE) -DDOLMET_PROFILE=use -DDOLMET_PROFILE_DIR=$(PROFILE_DIR) -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

demo:
	@$(MAKE) --no-print-directory build >/dev/null
	@rm -f examples/budget.wk2
	@echo '$$ dolmet examples/budget.wk1'
	@./$(BUILD)/dolmet examples/budget.wk1; status=$$?; echo "(exit status $$status)"

test:
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DDOLMET_SANITIZE=ON -DDOLMET_TESTS=ON -DDOLMET_WERROR=ON >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS)
	@if command -v emcc >/dev/null; then $(MAKE) --no-print-directory web; \
	else echo "no emscripten (emcc): the web page is not built, and its test skips"; fi
	ctest --test-dir $(TEST_BUILD) --output-on-failure -j $(JOBS)

# The build of macOS and the BSDs, on Linux: clang and its libc++, the
# POSIX calls in place of the Linux ones; every test, without the
# sanitizers (the main test build has them) and linked as macOS links.
portable:
	cmake -S . -B $(PORTABLE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DDOLMET_PORTABLE_PATHS=ON -DDOLMET_STATIC=OFF \
	  -DDOLMET_GTEST_SOURCE=/usr/src/googletest -DDOLMET_TESTS=ON -DDOLMET_WERROR=ON >/dev/null
	cmake --build $(PORTABLE_BUILD) -j $(JOBS)
	ctest --test-dir $(PORTABLE_BUILD) --output-on-failure -j $(JOBS)

# The programs with the portable paths are built as the others (same
# compiler, same profile), so that only the paths differ between them; the
# node build is set against them where emscripten is installed.
bench: profile
	cmake -S . -B $(BENCH_BUILD) $(RELEASE) -DDOLMET_BENCH=ON -DDOLMET_PROFILE=use -DDOLMET_PROFILE_DIR=$(PROFILE_DIR) >/dev/null
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	cmake -S . -B $(BENCH_PORTABLE_BUILD) $(RELEASE) -DDOLMET_PORTABLE_PATHS=ON -DDOLMET_PROFILE=use -DDOLMET_PROFILE_DIR=$(PROFILE_DIR) >/dev/null
	cmake --build $(BENCH_PORTABLE_BUILD) -j $(JOBS) --target dolmet dolmet-fr
	if command -v emcc >/dev/null && command -v node >/dev/null; then $(MAKE) --no-print-directory wasm web; fi
	PORTABLE_BUILD=$(BENCH_PORTABLE_BUILD) WASM_BUILD=$(WASM_BUILD) WEB_SITE=$(WEB_BUILD)/site bash bench/run.sh $(BENCH_BUILD)

# Each fuzz target for FUZZ_TIME seconds, FUZZ_JOBS at a time (clang and its
# fuzzing runtime).
fuzz:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOLMET_FUZZ=ON -DDOLMET_TESTS=OFF >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	FUZZ_JOBS=$(FUZZ_JOBS) bash tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_TIME) $(FUZZ_TARGETS)

# The Windows programs, cross-built with mingw-w64 (Debian's
# g++-mingw-w64-x86-64-posix): build-windows/dolmet.exe and dolmet-fr.exe,
# linked statically.
windows:
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release -DDOLMET_TESTS=OFF >/dev/null
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The command-line tests of tests/cli run against the Windows programs
# under wine (Debian's wine and wine64), in a wine prefix of their own that
# is made once; its server is kept running meanwhile, so that each run
# starts at once. On a busy machine wine's console can take a key before
# the dialogue waits for it, which then drops it as typed ahead: the
# dialogue's test runs alone, after the others, and a test that fails is run
# once more, failing only if it fails twice.
WINE := WINEPREFIX=$(CURDIR)/$(WINDOWS_BUILD)/wine WINEDEBUG=-all
windows-test: windows
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DDOLMET_SANITIZE=ON -DDOLMET_TESTS=ON -DDOLMET_WERROR=ON >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS) --target dolmet_cli_tests
	cmake -S . -B $(WINDOWS_BUILD) -DDOLMET_WINDOWS_TESTS=ON -DDOLMET_GTEST_SOURCE=/usr/src/googletest >/dev/null
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target dolmet_windows_tests
	@[ -f $(WINDOWS_BUILD)/wine/system.reg ] || $(WINE) wineboot --init >/dev/null 2>&1
	-$(WINE) wineserver -p
	$(WINE) wine $(WINDOWS_BUILD)/dolmet_windows_tests.exe </dev/null || { $(WINE) wineserver -k; exit 1; }
	$(WINE) DOLMET_TEST_RUNNER=wine DOLMET_TEST_BUILD=windows \
	  DOLMET_TEST_ENGLISH=$(CURDIR)/$(WINDOWS_BUILD)/dolmet.exe \
	  DOLMET_TEST_FRENCH=$(CURDIR)/$(WINDOWS_BUILD)/dolmet-fr.exe \
	  sh -c 'ctest --test-dir $(TEST_BUILD) -L cli -E "^DialogueInWineConsole" \
	           --output-on-failure -j $(JOBS) --repeat until-pass:2 && \
	         ctest --test-dir $(TEST_BUILD) -L cli -R "^DialogueInWineConsole" \
	           --output-on-failure --repeat until-pass:2'; \
	  status=$$?; $(WINE) wineserver -k; exit $$status
# The command line for node: build-wasm/dolmet.js and dolmet-fr.js, run as
# `node build-wasm/dolmet.js ARGS` (emscripten; its tools need node's
# modules of the system).
wasm: export NODE_PATH := $(or $(NODE_PATH),/usr/share/nodejs)
wasm:
	emcmake cmake -S . -B $(WASM_BUILD) -DCMAKE_BUILD_TYPE=Release -DDOLMET_TESTS=OFF >/dev/null
	cmake --build $(WASM_BUILD) -j $(JOBS) --target dolmet dolmet-fr

# The end-to-end tests of tests/cli, run against the node build's programs.
wasm-test: wasm
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DDOLMET_SANITIZE=ON -DDOLMET_TESTS=ON -DDOLMET_WERROR=ON >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS) --target dolmet_cli_tests
	DOLMET_TEST_RUNNER=node DOLMET_TEST_ENGLISH=$(CURDIR)/$(WASM_BUILD)/dolmet.js \
	  DOLMET_TEST_FRENCH=$(CURDIR)/$(WASM_BUILD)/dolmet-fr.js \
	  ctest --test-dir $(TEST_BUILD) -L cli --output-on-failure -j $(JOBS)

# The web page in build-web/site (emscripten's emcmake and em++; Debian's
# emscripten finds its node modules through NODE_PATH).
web: export NODE_PATH := $(or $(NODE_PATH),/usr/share/nodejs)
web:
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DDOLMET_TESTS=OFF -DDOLMET_WEB=ON >/dev/null
	cmake --build $(WEB_BUILD) -j $(JOBS) --target site

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(BENCH_BUILD) $(BENCH_PORTABLE_BUILD) $(FUZZ_BUILD) $(PROFILE_BUILD) \
	  $(PORTABLE_BUILD) $(WASM_BUILD) $(WEB_BUILD) $(WINDOWS_BUILD) build-packager
