# Sourced by the play command: the files the game ships into its data folder.
#   refresh_shipped_files DATA  — puts the game definition, the music and the voice into DATA
#   wherever DATA's copy is missing or differs from the source tree's, so that a damaged or
#   outdated copy is replaced (the game's "Please reinstall this game." is followed by running
#   the play command again). Nothing else in DATA is touched: the player's profile, settings,
#   histories, screen captures and badge picture are the player's.

shipped_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

refresh_shipped_files() {
  local data=$1 from rel
  mkdir -p "$data"
  for from in "$shipped_root/resources/data" "$shipped_root/resources/music"; do
    [ -d "$from" ] || continue
    while IFS= read -r -d '' rel; do
      rel=${rel#./}
      mkdir -p "$data/$(dirname "$rel")"
      if ! cmp -s "$from/$rel" "$data/$rel"; then
        cp --remove-destination "$from/$rel" "$data/$rel"
      fi
    done < <(cd "$from" && find . -type f -print0)
  done
}
