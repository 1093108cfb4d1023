# Builds the Mono peer of SerialBench at build time (cmake -P), so a build configured before Mono
# was installed picks the peer up at its next build: mono and mcs are looked for on every run,
# never taken from a cache. Without them it builds nothing and says which packages to install.
# Inputs: INTEROP (the C# sources' folder), OUT (the peer's folder).
set(PACKAGES "mono-mcs mono-runtime libmono-system-runtime-serialization4.0-cil libmono-system-xml4.0-cil")
find_program(MCS mcs NO_CACHE)
find_program(MONO mono NO_CACHE)
if(NOT MCS OR NOT MONO)
  # A peer built earlier cannot run without mono; without mcs alone it still runs as it is.
  if(NOT MONO)
    file(REMOVE ${OUT}/Peer.exe)
  endif()
  message(STATUS "SerialBench: no Mono peer (mono or mcs is missing), so no Mono ratios. "
                 "Install: apt-get install --no-install-recommends ${PACKAGES}; the next build builds the peer.")
  return()
endif()
# The records library is every *Records.cs; the program is every other .cs file.
file(GLOB LIB_SOURCES ${INTEROP}/*Records.cs)
file(GLOB ALL_SOURCES ${INTEROP}/*.cs)
set(EXE_SOURCES ${ALL_SOURCES})
list(REMOVE_ITEM EXE_SOURCES ${LIB_SOURCES})
set(stale FALSE)
foreach(src ${ALL_SOURCES})
  if(NOT EXISTS ${OUT}/Peer.exe OR ${src} IS_NEWER_THAN ${OUT}/Peer.exe)
    set(stale TRUE)
  endif()
endforeach()
if(NOT stale)
  return()
endif()
message(STATUS "Building the Mono peer of SerialBench")
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${MCS} -nologo -target:library -out:${OUT}/Tessarine.dll ${LIB_SOURCES}
                RESULT_VARIABLE rc)
if(rc EQUAL 0)
  execute_process(COMMAND ${MCS} -nologo -r:${OUT}/Tessarine.dll -r:System.Xml.dll -out:${OUT}/Peer.exe
                          ${EXE_SOURCES} RESULT_VARIABLE rc)
endif()
if(NOT rc EQUAL 0)
  file(REMOVE ${OUT}/Peer.exe)
  message(FATAL_ERROR "SerialBench: the Mono peer did not build")
endif()
