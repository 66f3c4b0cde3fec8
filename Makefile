# Kalvor's entry points. Everything builds into build/ with CMake and Ninja.
#   make run     install what is missing, build, start Kalvor
#   make test    install what is missing, build, run every test
#   make test-sanitize  every test again, built with AddressSanitizer and
#                UndefinedBehaviorSanitizer in build-sanitize/
#   make fuzz    build the fuzz targets with clang in build-fuzz/ and run
#                each for FUZZ_SECONDS (default 30)
#   make bench   build and run the benchmarks (BENCH_ARGS=--write-results
#                writes bench/results.md)
#   make demo    start Kalvor on a demo company (build/demo, made when missing)
#   make package build the Debian package build/kalvor_<version>_amd64.deb
#   make docs    make the manual's screenshots anew (docs/*.png, under a
#                virtual display) and build the manual build/docs/upute.pdf
#   make soak    two programs writing against one server database for
#                SOAK_SECONDS (600 by default), then the checks
#   make clean   remove build/ (stopping a test server started from it),
#                build-sanitize/ and build-fuzz/

SHELL := /bin/bash
BUILD := build
JOBS  := 2
# Tests spend more than half of their time waiting (on the database's
# writes, the server, the print queue, the program they start), so twice as
# many run at once as there are build jobs.
TEST_JOBS := 4

.PHONY: all bootstrap configure build run test test-sanitize fuzz bench demo package docs soak clean

all: build

bootstrap:
	@bash scripts/bootstrap

configure: bootstrap
	@cmake -S . -B $(BUILD) -G Ninja >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/kalvor

# The multi-client tests need a Firebird server on loopback: scripts/fbserver
# reuses one that runs or starts its own, and afterwards stops only what it
# started. The printing tests print through a real queue: scripts/printserver
# does the same for the print scheduler and its PDF queue. ctest's exit code
# is the target's.
test: build
	@set -u; \
	if ! bash scripts/fbserver start; then \
	  echo "warning: no Firebird server for the multi-client tests" >&2; \
	fi; \
	if ! bash scripts/printserver start; then \
	  echo "warning: no print queue for the printing tests" >&2; \
	fi; \
	trap 'bash scripts/fbserver stop; bash scripts/printserver stop' EXIT; \
	if [[ -f $(BUILD)/fbserver/env ]]; then set -a; . $(BUILD)/fbserver/env; set +a; fi; \
	if [[ -f $(BUILD)/printserver/env ]]; then set -a; . $(BUILD)/printserver/env; set +a; fi; \
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS)

# Two programs enter, change and delete orders and cash entries against one
# database of the test server for SOAK_SECONDS; afterwards every balance must
# equal its entries and no row may hang on a missing order.
soak: build
	@set -u; \
	if ! bash scripts/fbserver start; then echo "error: no Firebird server for the soak" >&2; exit 1; fi; \
	trap 'bash scripts/fbserver stop' EXIT; \
	if [[ -f $(BUILD)/fbserver/env ]]; then set -a; . $(BUILD)/fbserver/env; set +a; fi; \
	./$(BUILD)/kalvor_soak

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer
# (cmake/Sanitize.cmake) in a build folder of its own, run as `make test` runs
# it, with the test servers' state kept in that folder. Any report fails its
# test.
SANITIZE_BUILD := build-sanitize
test-sanitize: bootstrap
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DKALVOR_SANITIZE=ON >/dev/null
	@KALVOR_FB_STATE_DIR=$(abspath $(SANITIZE_BUILD))/fbserver \
	  KALVOR_PRINT_STATE_DIR=$(abspath $(SANITIZE_BUILD))/printserver \
	  $(MAKE) --no-print-directory test BUILD=$(SANITIZE_BUILD)

# The readers of outside text under libFuzzer (fuzz/), built with clang in a
# build folder of their own; scripts/fuzz runs each target for FUZZ_SECONDS
# and fails on a crash, a hang or a sanitizer report.
FUZZ_BUILD   := build-fuzz
FUZZ_SECONDS := 30
FUZZ_CXX     := clang++-14
fuzz: bootstrap
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DKALVOR_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target kalvor_fuzzers
	@bash scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The benchmarks run on generated M and L companies, made once into
# $(BUILD)/bench (minutes) and kept; they run with a low priority.
bench: build
	@set -e; ./$(BUILD)/bench_connect; nice ./$(BUILD)/kalvor_bench $(BENCH_ARGS)

# A small company of its own, with settings of its own (KALVOR_CONFIG_DIR),
# so that a user's own settings and database stay untouched.
DEMO := $(abspath $(BUILD))/demo
# A demo made before the company kept its accounts in euro, or before it
# counted the foreign allowances first, is made anew.
demo: build
	@set -e; mkdir -p $(DEMO)/config; \
	if [[ -f $(DEMO)/config/kalvor.ini ]] && { ! grep -q '^DefValuta=EUR$$' $(DEMO)/config/kalvor.ini \
	  || ! grep -q '^PrvoInozemne=1$$' $(DEMO)/config/kalvor.ini; }; then \
	  rm -f $(DEMO)/kalvbaza.fdb $(DEMO)/config/kalvor.ini; fi; \
	if [[ ! -f $(DEMO)/kalvbaza.fdb ]]; then \
	  rm -f $(DEMO)/config/kalvor.ini; ./$(BUILD)/kalvor --create-db $(DEMO)/kalvbaza.fdb --demo; fi; \
	if [[ ! -f $(DEMO)/config/kalvor.ini ]]; then \
	  KALVOR_CONFIG_DIR=$(DEMO)/config ./$(BUILD)/kalvor_generate --write-settings $(DEMO)/kalvbaza.fdb --demo; fi; \
	KALVOR_CONFIG_DIR=$(DEMO)/config ./$(BUILD)/kalvor

# The package holds the program, its menu entry, icon, AppStream metadata,
# manual page and the manual; scripts/package-check installs and tries it.
package: build
	@cd $(BUILD) && cpack -G DEB

# The screenshots come from the demo company; they are kept in docs/ so that
# an ordinary build makes the manual without a display.
docs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target kalvor kalvor_generate
	@bash scripts/docs-screenshots $(BUILD)
	@cmake --build $(BUILD) -j $(JOBS) --target manual

clean:
	@if [[ -f scripts/fbserver ]]; then bash scripts/fbserver stop >/dev/null; fi
	@if [[ -f scripts/printserver ]]; then bash scripts/printserver stop >/dev/null; fi
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
