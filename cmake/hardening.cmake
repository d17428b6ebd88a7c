# The hardening Debian builds its packages with: stack protector, read-only
# relocations bound at start-up, position-independent executables, and (in
# optimised builds only, where it works) checked string and memory functions.
# None of these touches floating-point code.
option(PONDRITH_HARDEN "Build with the usual hardening flags" ON)
if(NOT PONDRITH_HARDEN)
  return()
endif()

if(WIN32)
  # Windows programs have no RELRO and no PIE: address randomisation (64-bit) and a
  # non-executable stack and heap are the linker's --dynamicbase, --high-entropy-va
  # and --nxcompat. The stack protector's support library (libssp) is linked into
  # each program (tools/windows/windows.cmake), so no extra DLL ships for it.
  add_compile_options(-fstack-protector-strong)
  add_link_options(-Wl,--dynamicbase,--nxcompat,--high-entropy-va)
else()
  add_compile_options(-fstack-protector-strong -fPIE)
  add_link_options(-Wl,-z,relro,-z,now "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie>")
endif()

# _FORTIFY_SOURCE needs optimisation, and AddressSanitizer does that checking itself
# (the two clash). -U first: some compilers define a level of their own already.
if(NOT PONDRITH_SANITIZE)
  set(optimised "$<OR:$<CONFIG:Release>,$<CONFIG:RelWithDebInfo>,$<CONFIG:MinSizeRel>>")
  add_compile_options("$<${optimised}:-U_FORTIFY_SOURCE>" "$<${optimised}:-D_FORTIFY_SOURCE=2>")
endif()
