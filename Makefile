# Thin driver over CMake; everything builds into build/ (sanitized: build-san/).
BUILD    ?= build
JOBS     ?= $(shell nproc 2>/dev/null || echo 4)
CMAKE    ?= cmake
CTEST    ?= ctest

# CMake's build runs make again under this one: without this, every level
# of it prints its "Entering/Leaving directory" lines.
MAKEFLAGS += --no-print-directory

ifeq ($(SANITIZE),1)
BUILD    := build-san
CMAKE_FLAGS += -DSUITE_SANITIZE=ON
endif

.PHONY: all build programs demo test bench readers clean

configure = $(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
build_programs = $(CMAKE) --build $(BUILD) -j $(JOBS) --target programs

all: build

$(BUILD)/CMakeCache.txt:
	$(configure)

# Everything: the programs, and the tests and benchmarks where their libraries are installed.
build: $(BUILD)/CMakeCache.txt
	$(CMAKE) --build $(BUILD) -j $(JOBS)

# The nine programs alone, into $(BUILD)/bin.
programs: $(BUILD)/CMakeCache.txt
	$(build_programs)

# The script configures and builds under the lock it holds to its end, so
# that a second make demo (or make readers) is refused before it builds.
demo:
	@sh examples/run-demo.sh $(BUILD) '$(configure)' '$(build_programs)'

# off <part>,<target>: a part that was configured off (its library missing)
# stops its target with the reason; the folder is configured again first
# where any part is off (OpenCASCADE, which stops nothing, among them), so
# that a library installed since is found.
off = if [ -f $(BUILD)/$(1).off ] || [ -f $(BUILD)/opencascade.off ]; then $(CMAKE) $(BUILD) >/dev/null 2>&1 || true; fi; \
	if [ -f $(BUILD)/$(1).off ]; then echo "make $(2) cannot run: $$(cat $(BUILD)/$(1).off)"; exit 1; fi

# ctest told its folder rather than cd'd into it: an exported CDPATH may hold a build/ of its own.
test: $(BUILD)/CMakeCache.txt
	@$(call off,tests,test)
	$(CMAKE) --build $(BUILD) -j $(JOBS)
	$(CTEST) --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: $(BUILD)/CMakeCache.txt
	@$(call off,benchmarks,bench)
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target benchmarks
	$(BUILD)/bin/netfile_bench
	$(BUILD)/bin/hydrosum_bench
	$(BUILD)/bin/surfmesh_bench
	$(BUILD)/bin/appgrid_bench

# Loads the demo's Tecplot, PLOT3D and IGES files in real readers (installs them; not in CI),
# from the demo's folders as they stand: the demo runs only for those that are missing.
# (prepare.sh builds under make demo's lock, as make demo does.)
readers:
	@sh tools/readers/prepare.sh $(BUILD) '$(configure)' '$(build_programs)'
	sh tools/readers/run.sh $(BUILD)

clean:
	rm -rf build build-san build-bare
