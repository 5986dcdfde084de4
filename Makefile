BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all test run fuzz clean

# vor alone: needs only cmake, g++ and GMP (libgmp-dev).
all:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target vor

# Everything, tests and benchmarks included: needs GoogleTest too.
test:
	cmake -S . -B $(BUILD) -DVOR_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The libFuzzer targets, each run for FUZZ_SECONDS on FUZZ_JOBS processes: needs clang.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
fuzz:
	cmake -S . -B $(FUZZ_BUILD) -DVOR_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS) >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_front fuzz_atoms
	tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

run: all
	@echo '$$ build/vor examples/hello.vor'
	@$(BUILD)/vor examples/hello.vor; echo "exit status: $$?"

clean:
	rm -rf $(BUILD)
