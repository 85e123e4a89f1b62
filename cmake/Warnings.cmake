# One warning set for every target of the project.
function(lexiboo_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                             -Wold-style-cast -Wcast-align -Woverloaded-virtual)
    if(LEXIBOO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
