# Compiles through ccache when it is installed (QAVI_CCACHE, on by default; without ccache the build is
# the same, only uncached). Include after project() with QAVI_ROOT set to the source tree's top.
#
# A clone in another folder must hit what a build elsewhere put into the cache, so:
# - base_dir is the source tree: ccache turns the absolute paths that CMake writes on the command line
#   (sources, -I, -include) into paths relative to the build folder;
# - hash_dir is off: the build folder's own path (it goes into debug information) is not hashed;
# - -fmacro-prefix-map makes __FILE__ (assertions, test failure messages) relative to the tree, as
#   CMake names every source by its absolute path (the unity batches name theirs from the tree's top:
#   see qavi_unity);
# - pch_defines,time_macros let precompiled headers be cached;
# - the inode cache keeps the hashes of the headers every compile includes (the standard library's,
#   GoogleTest's, cairo's), by device, inode, size and times: a warm build that finds every object in
#   the cache hashes each header once, not once per compile.
# Absolute paths that a program needs at run time are kept out of the compile flags: they are
# defined in one small generated source per program (see host/build_paths.h).
option(QAVI_CCACHE "Compile through ccache when it is installed" ON)

if(QAVI_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(QAVI_CCACHE_PROGRAM ccache)
  if(QAVI_CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${QAVI_ROOT} CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_INODECACHE=1
      ${QAVI_CCACHE_PROGRAM})
  endif()
endif()
add_compile_options(-fmacro-prefix-map=${QAVI_ROOT}/=)
