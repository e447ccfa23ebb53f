# The printout's PDF, read outside Wine: earlier printouts removed before the Wine test prints, the new one checked
# after it.
set(printoutCheck ${CMAKE_CURRENT_LIST_DIR}/printout_check.sh)
set(printoutFolder ${CMAKE_CURRENT_BINARY_DIR}/printout)
add_test(NAME printout_clean COMMAND bash ${printoutCheck} clean ${printoutFolder})
add_test(NAME printout_check COMMAND bash ${printoutCheck} check ${printoutFolder})
set_tests_properties(printout_clean PROPERTIES FIXTURES_SETUP printout_folder)
set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED printout_folder FIXTURES_SETUP printout)
set_tests_properties(printout_check PROPERTIES FIXTURES_REQUIRED printout SKIP_RETURN_CODE 77 TIMEOUT 60)
