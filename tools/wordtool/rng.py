"""A small seeded generator (splitmix64) so generated content is the same on every run and machine."""

import hashlib

_MASK = (1 << 64) - 1


class Rng:
    def __init__(self, seed):
        if isinstance(seed, str):
            seed = int.from_bytes(hashlib.sha1(seed.encode("utf-8")).digest()[:8], "little")
        self._state = seed & _MASK

    def next64(self):
        self._state = (self._state + 0x9E3779B97F4A7C15) & _MASK
        z = self._state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & _MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & _MASK
        return z ^ (z >> 31)

    def below(self, n):
        """An integer in [0, n), without modulo bias."""
        if n <= 0:
            raise ValueError("n must be positive")
        limit = (_MASK + 1) - ((_MASK + 1) % n)
        while True:
            v = self.next64()
            if v < limit:
                return v % n

    def unit(self):
        return self.next64() / float(_MASK + 1)

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.below(i + 1)
            items[i], items[j] = items[j], items[i]
        return items
