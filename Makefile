# Thin driver over CMake; everything builds into build/ (sanitized: build-san/),
# with CMake's Unix Makefiles, one build at a time (tools/build.sh).
BUILD    ?= build
JOBS     ?= $(shell nproc)
CMAKE    ?= cmake
CTEST    ?= ctest

ifeq ($(SANITIZE),1)
BUILD    := build-san
CMAKE_FLAGS += -DSUITE_SANITIZE=ON
endif

.PHONY: all build programs demo test bench readers clean

configure = $(CMAKE) -S . -B $(BUILD) -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
build_programs = $(CMAKE) --build $(BUILD) -j $(JOBS) --target programs
# the commands given run under the build folder's lock, configured first where it is not
locked = sh tools/build.sh $(BUILD) '$(configure)'

all: build

# Everything: the programs, and the tests and benchmarks where their libraries are installed.
build:
	@$(locked) '$(CMAKE) --build $(BUILD) -j $(JOBS)'

# The nine programs alone, into $(BUILD)/bin.
programs:
	@$(locked) '$(build_programs)'

# The script builds under the demo's lock, which it holds to its end, so
# that a second make demo (or make readers) is refused before it builds.
demo:
	@sh examples/run-demo.sh $(BUILD) '$(configure)' '$(build_programs)'

# off <part>,<target>: a part that was configured off (its library missing)
# stops its target with the reason; the folder is configured again first
# where any part is off (OpenCASCADE, which stops nothing, among them), so
# that a library installed since is found.
# (run by tools/build.sh under the lock, unprinted: the leading @)
off = @if [ -f $(BUILD)/$(1).off ] || [ -f $(BUILD)/opencascade.off ]; then $(CMAKE) $(BUILD) >/dev/null 2>&1 || true; fi; \
	if [ -f $(BUILD)/$(1).off ]; then echo "make $(2) cannot run: $$(cat $(BUILD)/$(1).off)"; exit 1; fi

# ctest told its folder rather than cd'd into it: an exported CDPATH may hold a build/ of its own.
test:
	@$(locked) '$(call off,tests,test)' '$(CMAKE) --build $(BUILD) -j $(JOBS)'
	$(CTEST) --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench:
	@$(locked) '$(call off,benchmarks,bench)' '$(CMAKE) --build $(BUILD) -j $(JOBS) --target benchmarks'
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
