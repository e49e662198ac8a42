function S = lss_lyapunov(A, Q)
% LSS_LYAPUNOV  The solution S of S = A*S*A' + Q for A with all roots inside
% the unit circle, by doubling: S = sum over k of A^k*Q*A'^k, summed in
% blocks of 1, 2, 4, ... terms.
S = Q;
power = A;
for iteration = 1:100
  step = power * S * power';
  S = S + step;
  if norm(step, 1) <= eps * norm(S, 1)
    break;
  end
  power = power * power;
end
S = (S + S') / 2;
end
