# Faults planted in a copy of the assets that the solver must report: an item pickup removed, a
# lock that opens with nothing visible changing, a sparkling spot whose handler does nothing. Each
# search is small: the first one ends early, the others stop at a few thousand states, which the
# faults lie within. The proof over the model must report its own: a pickup on the way to the
# ending removed, a way back removed, a doorway that something shown always covers, and a
# sparkle left on a lock's button once the lock is open.
# cmake -DSOLVE=... -DASSETS=... -DSOURCE=... -DOUT=... -P Mutations.cmake
set(inputs ${SOURCE}/tests/scenarios/whole_game.txt ${SOURCE}/tools/solve/locks.txt
           ${SOURCE}/tools/solve/chart.txt)
file(REMOVE_RECURSE ${OUT})

# Copies the assets to OUT/NAME/assets, letting `edit` (a function of the folder) change them.
function(copy_assets name edit)
  set(dir ${OUT}/${name})
  file(MAKE_DIRECTORY ${dir})
  file(COPY ${ASSETS}/ DESTINATION ${dir}/assets)
  if(edit)
    cmake_language(CALL ${edit} ${dir}/assets)
  endif()
endfunction()

# Runs the solver's search over such a copy; `result` gets its output.
function(search name edit result)
  copy_assets(${name} "${edit}")
  set(dir ${OUT}/${name})
  execute_process(COMMAND ${SOLVE} --assets ${dir}/assets ${ARGN} ${inputs} ${dir}/out
                  OUTPUT_VARIABLE output ERROR_QUIET RESULT_VARIABLE code)
  set(${result} "${output}" PARENT_SCOPE)
endfunction()

# Reads a scene file of the copy into `json` in the caller, after checking that the object at
# `path` (indices into "objects" and "children") has the name the edit expects.
macro(read_scene file path expected)
  file(READ ${file} json)
  string(JSON _name GET "${json}" objects ${path} name)
  if(NOT _name STREQUAL "${expected}")
    message(FATAL_ERROR "${file}: the object at ${path} is no longer ${expected} (${_name})")
  endif()
endmacro()

# The same copy, proved over the model of the house (the whole proof: a few seconds).
function(prove name edit result)
  copy_assets(${name} "${edit}")
  set(dir ${OUT}/${name})
  execute_process(COMMAND ${SOLVE} --assets ${dir}/assets ${dir}/out
                  OUTPUT_VARIABLE output ERROR_QUIET RESULT_VARIABLE code)
  if(code EQUAL 0)
    message(FATAL_ERROR "${name}: the model proof passed over the planted fault:\n${output}")
  endif()
  set(${result} "${output}" PARENT_SCOPE)
endfunction()

function(expect name output pattern)
  if(NOT output MATCHES "${pattern}")
    message(FATAL_ERROR "${name}: the solver did not report \"${pattern}\":\n${output}")
  endif()
endfunction()

# Takes the button off the room's child `index`, which must be named `expected`.
function(drop_button file index expected)
  read_scene(${file} "0;children;${index}" ${expected})
  string(JSON json REMOVE "${json}" objects 0 children ${index} button)
  file(WRITE ${file} "${json}")
endfunction()

# The brass key of the table box cannot be taken.
function(no_pickup assets)
  drop_button(${assets}/GameScenes/room1_table.json 0 Item0)
endfunction()

# The table box's open lid looks like its closed lid, where the closed lid was.
function(unseen_lock assets)
  set(f ${assets}/GameScenes/room1_table.json)
  read_scene(${f} "0;children;2" openlid)
  set(j "${json}")
  string(JSON closed GET "${j}" objects 0 children 1)
  string(JSON open GET "${j}" objects 0 children 2)
  foreach(key pos size image)
    string(JSON v GET "${closed}" ${key})
    string(JSON open SET "${open}" ${key} "${v}")
  endforeach()
  string(JSON j SET "${j}" objects 0 children 2 "${open}")
  file(WRITE ${f} "${j}")
endfunction()

# The chick of room 1 sparkles and takes taps, and its handler closes a close-up that is shut.
function(spent_spot assets)
  set(f ${assets}/GameScenes/room1.json)
  read_scene(${f} "0;children;2" piyo)
  set(j "${json}")
  string(JSON j REMOVE "${j}" objects 0 children 2 image taps)
  string(JSON j SET "${j}" objects 0 children 2 button "{\"handler\": \"Close_room1sofa\"}")
  string(JSON j SET "${j}" objects 0 children 2 children
         "[{\"name\": \"sparkle\", \"tag\": \"sparkle\", \"size\": [36, 36], \"image\": {\"sprite\": \"ui/sparkle\", \"taps\": false}}]")
  file(WRITE ${f} "${j}")
endfunction()

# The third sun of the exit door cannot be taken from the stone box.
function(no_sun assets)
  drop_button(${assets}/GameScenes/veranda2_stonebox.json 0 Item16)
endfunction()

# Room 5's arrow back to room 3 is gone: what is carried on is stranded.
function(no_way_back assets)
  drop_button(${assets}/GameScenes/room5_1.json 4 ArrowLeft)
endfunction()

# A picture that takes taps, always shown, hangs over room 5's door to room 6.
function(covered_door assets)
  set(f ${assets}/GameScenes/room5_1.json)
  read_scene(${f} "0;children;0" doorway)
  string(JSON door GET "${json}" objects 0 children 0)
  string(JSON door REMOVE "${door}" button)
  string(JSON door SET "${door}" name "\"curtain\"")
  string(JSON n LENGTH "${json}" objects 0 children)
  string(JSON json SET "${json}" objects 0 children ${n} "${door}")
  file(WRITE ${f} "${json}")
endfunction()

# The colour cabinet's Ok button sparkles, also once the cabinet is open.
function(spent_sparkle assets)
  set(f ${assets}/GameScenes/room3_un.json)
  read_scene(${f} "0;children;30" ok)
  string(JSON json SET "${json}" objects 0 children 30 children
         "[{\"name\": \"sparkle\", \"tag\": \"sparkle\", \"size\": [36, 36], \"image\": {\"sprite\": \"ui/sparkle\", \"taps\": false}}]")
  file(WRITE ${f} "${json}")
endfunction()

prove(model_spent_sparkle spent_sparkle out)
expect(model_spent_sparkle "${out}"
       "FAIL: a sparkle on GameScenes/room3_un.json: object 'room3_un/ok'[^\n]*nothing can change")
prove(model_no_sun no_sun out)
expect(model_no_sun "${out}" "FAIL: [^\n]*no way to the ending")
prove(model_no_way_back no_way_back out)
expect(model_no_way_back "${out}" "FAIL: (item [0-9]+ carried and never spent|[0-9]+ stages with no way)")
prove(model_covered_door covered_door out)
expect(model_covered_door "${out}"
       "FAIL: GameScenes/room5_1.json: object 'room5_1/doorway': MoveMethod.Gotoroom6: no button")

set(small --jobs 2 --limit 3000)
search(no_pickup no_pickup out --clues --jobs 2)
expect(no_pickup "${out}" "FAIL: the ending cannot be reached")
expect(no_pickup "${out}" "never taken:[^\n]* 0[ ,;\n]")

search(baseline "" base ${small})
search(unseen_lock unseen_lock out ${small})
set(lock "enter the Room1_tableManager lock")
expect(unseen_lock "${out}" "FAIL: [0-9]+ moves with progress made[^\n]*${lock}")
search(spent_spot spent_spot out ${small})
set(spot "press Room1Manager.Close_room1sofa")
expect(spent_spot "${out}" "FAIL: [0-9]+ moves with a press on a sparkling spot[^\n]*${spot}")
if(base MATCHES "${lock}|${spot}")
  message(FATAL_ERROR "the unchanged assets already show a planted fault:\n${base}")
endif()
