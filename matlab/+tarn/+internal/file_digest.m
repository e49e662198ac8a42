function digest = file_digest(file)
% FILE_DIGEST  The digest of a file's bytes by which <out>_MODEL.m names the
% other files of its set: '<bytes>:<hash>:<hash>', the length and two
% polynomial hashes of the bytes (sum of byte(k) * base^k over k = 0, 1, ...)
% modulo primes below 2^26, the same as the compiler computes. It tells
% files of different compiles apart; it is no defence against an attacker.
% Every value stays below 2^53, so doubles hold them exactly: the bytes are
% read in blocks, a block as a matrix of chunks of 4096 bytes, and the
% chunks' sums weighted by the powers within a chunk are one matrix product.
%
%   Example:  d = tarn.internal.file_digest('out/rbc_FOC.m');
%
%   See also tarn.load_model.
prime = [67108859; 67108837];
base = [1000003; 2654435];
chunk = 4096;
chunks_per_block = 1024;
within = chunk_powers(base, prime, chunk);             % 2 x chunk: base^0 .. base^(chunk-1)
step = mod(within(:, end) .* base, prime);             % base^chunk
starts = chunk_powers(step, prime, chunks_per_block);  % (base^chunk)^0 .. of a block's chunks
block_step = mod(starts(:, end) .* step, prime);       % base^(chunk * chunks_per_block)

fid = fopen(file, 'r');
if fid < 0
  error('tarn:load_model:unreadable', 'tarn.load_model: %s cannot be read', file);
end
closer = onCleanup(@() fclose(fid));
bytes = 0;
total = [0; 0];
start = [1; 1];
while true
  [block, count] = fread(fid, chunk * chunks_per_block, '*uint8');
  if count == 0
    break;
  end
  bytes = bytes + count;
  n = ceil(count / chunk);
  block(end + 1:n * chunk) = 0;
  sums = mod(within * reshape(double(block), chunk, n), repmat(prime, 1, n));
  weights = mod(bsxfun(@times, starts(:, 1:n), start), repmat(prime, 1, n));
  total = mod(total + sum(mod(sums .* weights, repmat(prime, 1, n)), 2), prime);
  start = mod(start .* block_step, prime);
end
digest = sprintf('%d:%d:%d', bytes, total(1), total(2));
end

function powers = chunk_powers(base, prime, n)
% The powers base^0 .. base^(n-1) modulo prime, one row per prime; n is a
% power of 2, and each step doubles the powers known.
powers = ones(numel(prime), 1);
factor = base;
while size(powers, 2) < n
  m = size(powers, 2);
  powers = [powers, mod(bsxfun(@times, powers, factor), repmat(prime, 1, m))];
  factor = mod(factor .* factor, prime);
end
end
