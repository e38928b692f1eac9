# Two commands matter: `make run` plays the game, `make test` runs every test.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/asan

.PHONY: run test bench soak deps release asan clean

deps:
	@scripts/install-deps

$(RELEASE_DIR)/build.ninja: | deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_TESTS=OFF

$(TEST_DIR)/build.ninja: | deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARNHOLT_SANITIZE=ON -DVARNHOLT_BENCH=OFF

release: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS)

asan: deps $(TEST_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS)

run: release
	$(RELEASE_DIR)/game/varnholt --data data

test: asan
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

soak: asan
	SOAK_SEEDS=$${SOAK_SEEDS:-200} SOAK_STEPS=$${SOAK_STEPS:-10000} $(TEST_DIR)/tests/soak_test

bench: release
	$(RELEASE_DIR)/bench/varnholt_bench

clean:
	rm -rf build
