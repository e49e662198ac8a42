function lss_explosive_check(A, criterium, caller)
% LSS_EXPLOSIVE_CHECK  An error naming CALLER when the state transition A
% has a root of modulus CRITERIUM or more: such a solution explodes and has
% no moments (a root closer to 1 is a unit root, see lss_lyapunov).
radius = max([0; abs(eig(A))]);
if radius >= criterium
  error(sprintf('tarn:%s:notStationary', caller(6:end)), ...
        '%s: the solution is explosive (a root of modulus %.6g), it has no theoretical moments', caller, radius);
end
end
