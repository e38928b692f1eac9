# Two commands matter: `make run` plays the game, `make test` runs every test.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/asan
RELEASE_TEST_DIR := build/release-tests

.PHONY: run test bench soak fuzz deps release asan release-tests install package clean arena

deps:
	@scripts/install-deps

$(RELEASE_DIR)/build.ninja: | deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_TESTS=OFF

# Warnings are errors in the project's own test builds. A change of these
# settings here configures the folder again.
$(TEST_DIR)/build.ninja: Makefile | deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARNHOLT_SANITIZE=ON -DVARNHOLT_BENCH=OFF \
		-DVARNHOLT_WERROR=ON -DVARNHOLT_CHECK_SAVES=ON
	@touch $@

$(RELEASE_TEST_DIR)/build.ninja: Makefile | deps
	cmake -S . -B $(RELEASE_TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_TESTS=ON -DVARNHOLT_WERROR=ON
	@touch $@

release: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS)

asan: deps $(TEST_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS)

# The optimised build with the tests and benchmarks, warnings as errors: the
# optimiser's warnings differ from the test build's (CI builds both).
release-tests: deps $(RELEASE_TEST_DIR)/build.ninja
	cmake --build $(RELEASE_TEST_DIR) -j $(JOBS)

run: release
	$(RELEASE_DIR)/game/varnholt --data data

test: asan
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

soak: asan
	SOAK_SEEDS=$${SOAK_SEEDS:-200} SOAK_STEPS=$${SOAK_STEPS:-10000} $(TEST_DIR)/tests/soak_test

# The goals the computer levels are held to, PASS or FAIL each with its
# figures (scripts/arena-goals): normal against easy and against random on
# every shipped two-player map and on the arena's own maps and definitions
# (tests/data/arena), and the seats' shares of normal players on the larger
# maps. ARENA_MATCHES matches per goal (default 100).
ARENA_MATCHES ?= 100
arena: release
	ARENA_MATCHES=$(ARENA_MATCHES) scripts/arena-goals --program $(RELEASE_DIR)/game/varnholt --data data --jobs $(JOBS)

# Every fuzz target for FUZZ_SECONDS (default 60) each, with clang and libFuzzer;
# new finds go into the target's corpus under fuzz/corpus (given by its full
# path: the console target moves into the data folder). The targets are the
# fuzz/*_fuzz.cpp files, so that a new one is never left out.
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := $(patsubst fuzz/%_fuzz.cpp,%,$(sort $(wildcard fuzz/*_fuzz.cpp)))
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARNHOLT_SANITIZE=ON \
		-DVARNHOLT_FUZZ=ON -DVARNHOLT_TESTS=OFF -DVARNHOLT_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	for t in $(FUZZ_TARGETS); do \
		$(FUZZ_DIR)/fuzz/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=4096 -timeout=20 \
			$(CURDIR)/fuzz/corpus/$$t || exit 1; \
	done

# `make install PREFIX=DIR` (default /usr/local); `make package` makes the
# Debian package in build/release.
PREFIX ?= /usr/local
install: release
	cmake --install $(RELEASE_DIR) --prefix "$(PREFIX)"

package: release
	cd $(RELEASE_DIR) && cpack

bench: release
	$(RELEASE_DIR)/bench/varnholt_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
		--benchmark_out=$(RELEASE_DIR)/bench.json --benchmark_out_format=json
	scripts/measure-startup $(RELEASE_DIR)/game/varnholt data
	scripts/measure-map-memory $(RELEASE_DIR)/game/varnholt data
	scripts/bench-ratios $(RELEASE_DIR)/bench.json
	scripts/measure-idle $(RELEASE_DIR)/game/varnholt data

clean:
	rm -rf build
