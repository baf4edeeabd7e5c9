# Installs the Debian packages named as arguments that are not installed yet:
# as root directly, otherwise through sudo. Does nothing when all are present.
ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local run=()
  [ "$(id -u)" -ne 0 ] && run=(sudo)
  "${run[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Generates the locale named as argument (such as it_IT.UTF-8) from the data of
# Debian's "locales" package when the machine does not have it yet: as root
# directly, otherwise through sudo without a password prompt. Where it cannot
# be generated it says so and returns 1; the tests of that locale then skip.
ensure_locale() {
  local name=$1
  local language=${name%%.*} charset=${name#*.}
  local normalised
  normalised=$(printf '%s' "$name" | sed 's/UTF-8$/utf8/')
  locale -a 2>/dev/null | grep -qxF -e "$name" -e "$normalised" && return 0
  local run=()
  [ "$(id -u)" -ne 0 ] && run=(sudo -n)
  if "${run[@]}" localedef -i "$language" -c -f "$charset" "$name" >/dev/null 2>&1 \
    && locale -a 2>/dev/null | grep -qxF -e "$name" -e "$normalised"; then
    echo "Generated the locale $name."
    return 0
  fi
  echo "The locale $name could not be generated here; the tests that need it are skipped."
  return 1
}
