function z = rng_normal(seed, n)
% RNG_NORMAL  N standard normal draws (a column) determined by SEED alone.
% Draw i is a function of (seed, i): a counter-based generator whose integer
% hash is exact in double arithmetic, so MATLAB and Octave give the same
% numbers, a longer run starts with the draws of a shorter one, and the
% global random streams are left untouched. Each draw takes two uniforms
% through the Box-Muller transform.
% SEED is an integer in 0 ... 2^32-1 and N < 2^31.
key = hash32(hash32(seed) + 1);
counter = 2 * (0:n-1)';
u1 = (hash32(bitxor(hash32(counter), key)) + 0.5) / 2^32;
u2 = (hash32(bitxor(hash32(counter + 1), key)) + 0.5) / 2^32;
z = sqrt(-2 * log(u1)) .* cos(2 * pi * u2);
end

% A bijection of 0 ... 2^32-1 with low bias: three rounds of xor-shift and
% odd multiplication modulo 2^32.
function x = hash32(x)
x = mod(x, 2^32);
x = times32(bitxor(x, floor(x / 2^17)), 3982152891);   % 0xed5ad4bb
x = times32(bitxor(x, floor(x / 2^11)), 2890668881);   % 0xac4c1b51
x = times32(bitxor(x, floor(x / 2^15)), 830770091);    % 0x31848bab
x = bitxor(x, floor(x / 2^14));
end

% x*c modulo 2^32 for x, c < 2^32, with every intermediate below 2^53.
function p = times32(x, c)
low = mod(c, 65536);
high = (c - low) / 65536;
p = mod(x * low + mod(x * high, 65536) * 65536, 2^32);
end
