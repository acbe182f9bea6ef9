# Debian source packages, fetched through a private sources list (the machine's own is untouched)
# into $cache/src and unpacked there with Debian's patches. Sourced by scripts/web (the browser
# build's libraries) and scripts/setup (Box2D for the release build); $cache must be set.

# Fetches the source packages named that are not in $cache/src yet; $1 names the caller in the log.
fetch_missing_sources() {
  local who=$1 p missing=()
  shift
  mkdir -p "$cache/src"
  for p in "$@"; do
    ls "$cache/src/${p}_"*.dsc >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "$who: fetching the Debian sources of ${missing[*]}"
  fetch_sources "${missing[@]}"
}

fetch_sources() {
  local apt_dir=$cache/apt
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial"
  local list=$apt_dir/sources.list
  : > "$list"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && grep -E '^deb ' "$f" | grep -v security | sed 's/^deb /deb-src /' >> "$list" || true
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822 stanzas: the same archives with the source type (the security archive keeps no
    # sources on every mirror; the main archive's are enough to build from).
    awk 'BEGIN { RS = ""; ORS = "\n\n" } !/security/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" \
      > "$apt_dir/$(basename "$f")"
  done
  local opts=(-o "Dir::Etc::SourceList=$list" -o "Dir::Etc::SourceParts=$apt_dir" -o "Dir::State::Lists=$apt_dir/lists"
              -o "Dir::Cache::Archives=$apt_dir/archives" -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root")
  apt-get "${opts[@]}" update -q >/dev/null
  (cd "$cache/src" && apt-get "${opts[@]}" source --download-only -q "$@" 2>&1 | grep -v -e NOTICE -e salsa -e "Please use" -e "retrieve the latest" || true)
}

# Unpacks one source package (with Debian's patches) once; prints its folder.
unpack() {
  local pkg=$1 dsc dir
  dsc=$(ls "$cache/src/${pkg}_"*.dsc | head -1)
  dir=$cache/src/$pkg
  if [ ! -d "$dir" ]; then
    rm -rf "$dir.tmp"
    dpkg-source --no-check -x "$dsc" "$dir.tmp" >/dev/null && mv "$dir.tmp" "$dir" || return 1
  fi
  echo "$dir"
}
