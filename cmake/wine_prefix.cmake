# qx_wine_prefix(TARGET NAME [WINE_RUN_OPTION...])
# TARGET's test cases (and their listing) run under Wine in a prefix of their
# own, ${QX_WINE_PREFIX}-NAME, made and run with those options of
# scripts/wine-run.sh: a screen density (--dpi 120), a system locale
# (--locale ja_JP.UTF-8), ... Every other Wine program runs in
# ${QX_WINE_PREFIX}.
function(qx_wine_prefix target name)
  set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR
               ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh --prefix ${QX_WINE_PREFIX}-${name} ${ARGN})
endfunction()
